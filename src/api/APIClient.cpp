#include "api/APIClient.h"

#include "api/Urls.h"
#include "config/CredentialStore.h"
#include "util/Logger.h"

namespace norvi {

namespace {

QString describe(const HttpHeaders& headers)
{
    QStringList fields;
    for (const auto& [name, value] : headers.asKeyValueRange())
        fields.append(name == kAuthorizationHeader ? name : name + ": " + value);
    return '[' + fields.join(", ") + ']';
}

QString describe(const APIRequest& request, const QString& call)
{
    QString text = "API请求: " + call;
    if (!request.headers.isEmpty())
        text += "\n请求头: " + describe(request.headers);
    if (request.multipart)
        text += "\n请求体: [multipart form data]";
    return text;
}

Result<APIResponse> readReply(const Result<HttpResponse>& response, const QString& call, bool isSecret)
{
    const QString heading = "API响应: " + call;
    if (!response) {
        Logger::error(heading + "\n错误: " + response.error().description);
        return failure(response.error());
    }
    const QByteArray& body = response->body;
    const bool isShown = !isSecret && body.isValidUtf8();
    const QString shown = isShown ? QString::fromUtf8(body) : QString();
    Logger::info(heading + "\n状态码: " + QString::number(response->status)
                 + (isShown ? "\n响应数据: " + shown : QString()));

    Result<APIResponse> envelope = decodeJsonBytes<APIResponse>(body);
    if (envelope)
        return envelope;
    Logger::error("解析响应失败: " + envelope.error().description);
    if (const auto refusal = decodeJsonBytes<APIErrorResponse>(body))
        return failure(serverError(refusal->message, refusal->code));
    if (body.isValidUtf8())
        Logger::error("解析失败的JSON数据: " + shown);
    return envelope;
}

} // namespace

APIRequest APIRequest::json(QByteArray method, QString path, std::optional<Json> parameters)
{
    return {
        std::move(method), std::move(path), {{kContentTypeHeader, kJsonContentType}}, std::move(parameters)};
}

APIClient::APIClient(HttpClient& http, Result<QUrl> origin, const CredentialStore& credentials)
    : m_http(http)
    , m_origin(std::move(origin))
    , m_credentials(credentials)
{
}

HttpTask APIClient::send(const APIRequest& request, Completion<APIResponse> done)
{
    Result<HttpRequest> transfer = authorizedRequest(request.method, request.path);
    if (!transfer) {
        Logger::error("API请求失败: 无效的URL - "
                      + (m_origin ? m_origin->toString() + request.path : transfer.error().description));
        done(failure(transfer.error()));
        return {};
    }
    transfer->headers.insert(request.headers);
    Logger::info("Request Header:" + describe(transfer->headers));

    if (request.multipart) {
        transfer->headers[kContentTypeHeader] = request.multipart->contentType();
        transfer->body = request.multipart->body();
    } else if (request.parameters) {
        transfer->body = encodeJson(*request.parameters);
    }
    const QString call = request.method + ' ' + transfer->url.toEncoded();
    Logger::info(describe(request, call));

    return m_http.send(*std::move(transfer), [call, isSecret = request.replyIsSecret,
                                              done = std::move(done)](const Result<HttpResponse>& response) {
        done(readReply(response, call, isSecret));
    });
}

Result<HttpRequest> APIClient::authorizedRequest(const QByteArray& method, const QString& path) const
{
    return makeUrl(m_origin, path).map([&](const QUrl& url) {
        HttpRequest request{.method = method, .url = url};
        if (const QString token = m_credentials.get(kLoginToken); !token.isEmpty())
            request.headers[kAuthorizationHeader] = "Bearer " + token.toUtf8();
        return request;
    });
}

} // namespace norvi
