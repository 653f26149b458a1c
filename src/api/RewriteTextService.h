#pragma once

#include "api/HttpClient.h"

namespace norvi {

class APIClient;

struct RewriteTextResponse {
    std::optional<QString> id;
    std::optional<QString> text;
    std::optional<QString> message;
};

/// Has a text rewritten with the prompt of the Vavov Arodur group that lists the application.
class RewriteTextService {
public:
    explicit RewriteTextService(APIClient& client);

    HttpTask rewriteText(const QString& text, const std::optional<QString>& appID,
                         const std::optional<QString>& appName, const std::optional<QString>& osType,
                         Completion<RewriteTextResponse> done);

private:
    APIClient& m_client;
};

} // namespace norvi
