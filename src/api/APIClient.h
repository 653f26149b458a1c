#pragma once

#include "api/APIResponse.h"
#include "api/HttpClient.h"
#include "api/MultipartForm.h"

namespace norvi {

class CredentialStore;

struct APIRequest {
    QByteArray method;
    /// Begins with "/". Anything variable in it has been through `pathSegment`.
    QString path;
    HttpHeaders headers;
    std::optional<Json> parameters;
    /// Is sent in place of the parameters.
    std::optional<MultipartForm> multipart;
    /// Keeps the body of the reply out of the log.
    bool replyIsSecret = false;

    /// A request that declares JSON, with or without a body.
    static APIRequest json(QByteArray method, QString path, std::optional<Json> parameters = {});
};

/// Sends requests to the cloud service and decodes the envelope, whatever its code and the HTTP status.
/// What a reply means is for the services to say: screens call those.
class APIClient {
public:
    APIClient(HttpClient& http, Result<QUrl> origin, const CredentialStore& credentials);

    /// When no address can be formed, `done` is called before this returns.
    HttpTask send(const APIRequest& request, Completion<APIResponse> done);

    /// The address and the login token, for a call that reads its reply by rules of its own.
    Result<HttpRequest> authorizedRequest(const QByteArray& method, const QString& path) const;

private:
    HttpClient& m_http;
    const Result<QUrl> m_origin;
    const CredentialStore& m_credentials;
};

} // namespace norvi
