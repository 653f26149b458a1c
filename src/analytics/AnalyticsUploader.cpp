#include "analytics/AnalyticsUploader.h"

#include "analytics/AnalyticsConfig.h"
#include "api/Urls.h"
#include "config/Settings.h"
#include "util/Json.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <QVersionNumber>

namespace norvi {

namespace {

constexpr qsizetype kMaxNameLength = 40;
constexpr Duration kSessionTimeout = 30min;
constexpr Duration kLeastEngagement = 100ms;
constexpr auto kRequestTimeout = 8s;
constexpr auto kResourceTimeout = 12s;

QString osVersion()
{
    const auto version = QVersionNumber::fromString(QSysInfo::kernelVersion());
    return QVersionNumber(version.majorVersion(), version.minorVersion(), version.microVersion()).toString();
}

Json toJson(const AnalyticsParams& params)
{
    Json object = Json::object();
    for (const auto& [name, value] : params.asKeyValueRange())
        object[name.toStdString()] = std::visit([](const auto& held) { return Json(held); }, value);
    return object;
}

void logOutcome(const Result<HttpResponse>& response, bool isValidating)
{
    if (!response)
        Logger::warning("[Analytics] Event upload failed: " + response.error().description);
    else if (isValidating && response->body.isValidUtf8())
        Logger::info("[Analytics] Validation response: " + QString::fromUtf8(response->body));
    else if (response->status / 100 != 2)
        Logger::warning("[Analytics] Unexpected HTTP status: " + QString::number(response->status));
}

} // namespace

QString analyticsName(const QString& text)
{
    static const QRegularExpression forbidden("[^a-z0-9_]");
    return text.toLower().replace(forbidden, "_").left(kMaxNameLength);
}

AnalyticsUploader::AnalyticsUploader(Settings& settings, Result<QUrl> origin, Clock& clock)
    : m_settings(settings)
    , m_origin(std::move(origin))
    , m_clock(clock)
    , m_http(clock)
    , m_lastActivityTime(clock.dateTime())
    , m_currentSessionID(m_lastActivityTime.toSecsSinceEpoch())
{
}

void AnalyticsUploader::uploadEvent(const QString& name, const AnalyticsParams& params,
                                    std::function<void()> ended)
{
    const AnalyticsConfig config = AnalyticsConfig::current();
    if (config.apiSecret.isEmpty()) {
        if (!std::exchange(m_hasLoggedMissingSecretWarning, true)) {
            Logger::warning("[Analytics] GA4 Measurement Protocol API secret is not configured. "
                            "Skipping event upload until `GA4MeasurementProtocolAPISecret` is set.");
        }
        return ended();
    }
    AnalyticsParams all = commonParams(config);
    all.insert(params);
    const Json event{{"name", analyticsName(name)}, {"params", toJson(all)}};
    Json body{{"client_id", clientID()}, {"events", Json::array({event})}};
    setIfPresent(body, "user_id", userID());
    send(encodeJson(body), config, std::move(ended));
}

qint64 AnalyticsUploader::engagementTimeMsec()
{
    const QDateTime now = m_clock.dateTime();
    const Duration elapsed(std::exchange(m_lastActivityTime, now).msecsTo(now));
    if (elapsed <= kSessionTimeout)
        return std::max(elapsed, kLeastEngagement).count();
    m_currentSessionID = now.toSecsSinceEpoch();
    return kLeastEngagement.count();
}

AnalyticsParams AnalyticsUploader::commonParams(const AnalyticsConfig& config)
{
    const qint64 engagementTime = engagementTimeMsec();
    AnalyticsParams params{
        {"platform", kOsType},
        {"site_area", "norvi_macos"},
        {"app_version", productVersion()},
        {"app_build", config.appBuild},
        {"os_version", osVersion()},
        {"session_id", m_currentSessionID},
        {"engagement_time_msec", engagementTime},
    };
    if (config.isDebugging)
        params["debug_mode"] = 1;
    return params;
}

QString AnalyticsUploader::clientID()
{
    if (m_settings.get(kAnalyticsClientId).isEmpty())
        m_settings.set(kAnalyticsClientId, QUuid::createUuid().toString(QUuid::WithoutBraces));
    return m_settings.get(kAnalyticsClientId);
}

std::optional<QString> AnalyticsUploader::userID() const
{
    const QString id = m_settings.get(kUserId).trimmed();
    const bool mayBeAnAddress = id.contains('@');
    return id.isEmpty() || mayBeAnAddress ? std::nullopt : std::optional(id);
}

void AnalyticsUploader::send(const QByteArray& body, const AnalyticsConfig& config,
                             std::function<void()> ended)
{
    const Result<QUrl> url =
        makeUrl(m_origin, config.isValidating ? "/debug/mp/collect" : "/mp/collect",
                {{"measurement_id", config.measurementID}, {"api_secret", config.apiSecret}});
    if (!url)
        return ended();
    const HttpRequest request{.method = "POST",
                              .url = *url,
                              .headers = {{kContentTypeHeader, kJsonContentType}},
                              .body = body,
                              .idleLimit = kRequestTimeout,
                              .totalLimit = kResourceTimeout};
    m_http.send(request,
                [isValidating = config.isValidating, ended = std::move(ended)](const auto& response) {
                    logOutcome(response, isValidating);
                    ended();
                });
}

} // namespace norvi
