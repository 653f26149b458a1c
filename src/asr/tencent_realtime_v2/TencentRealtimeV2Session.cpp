#include "asr/tencent_realtime_v2/TencentRealtimeV2Session.h"

#include "api/Urls.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"

#include <QMessageAuthenticationCode>

namespace norvi {

namespace {

constexpr auto kPathPrefix = "/asr/v2/";
constexpr auto kSignatureKey = "signature";

} // namespace

Result<> TencentRealtimeV2Credentials::validate() const
{
    for (const auto& [value, name] : {std::pair(appId, "QCloudAppID"), std::pair(secretId, "QCloudSecretID"),
                                      std::pair(secretKey, "QCloudSecretKey")}) {
        if (value.isEmpty())
            return failure(TencentRealtimeV2Error::invalidConfiguration(name + QString(" 为空")));
    }
    return {};
}

QString TencentRealtimeV2Session::buildSignatureSource(const Parameters& parameters) const
{
    QStringList pairs;
    for (const auto& [key, value] : parameters.asKeyValueRange()) {
        if (key != kSignatureKey)
            pairs.append(key + '=' + value);
    }
    return origin.authority() + kPathPrefix + credentials.appId + '?' + pairs.join('&');
}

QString TencentRealtimeV2Session::signRequest(const QString& source) const
{
    return QMessageAuthenticationCode::hash(source.toUtf8(), credentials.secretKey.toUtf8(),
                                            QCryptographicHash::Sha1)
        .toBase64();
}

Result<QUrl> TencentRealtimeV2Session::buildSignedURL(Parameters parameters, const QString& signature) const
{
    if (pathSegment(credentials.appId) != credentials.appId)
        return failure(TencentRealtimeV2Error::invalidRequest("无法创建 URLComponents"));

    parameters[kSignatureKey] = signature;
    return makeUrl(origin, kPathPrefix + credentials.appId,
                   {parameters.keyValueBegin(), parameters.keyValueEnd()})
        .map_error([](const Error&) {
            return TencentRealtimeV2Error::invalidRequest("无法生成最终 WebSocket URL");
        });
}

} // namespace norvi
