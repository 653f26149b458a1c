/*
 * Sends instructions and a text to a chat-completions endpoint and gives back the first choice's
 * text. The environment is read once, at construction, so a changed variable has no effect on an
 * existing object. A missing or unusable address is kept as an error in m_endpoint, which
 * checkAvailable reports and ask passes on without sending anything. Failures after that point
 * become a BadGateway refusal in answerIn.
 */
#include "local_service/api/LanguageModel.h"

#include "config/ServiceAddresses.h"
#include "local_service/http/Refusal.h"
#include "util/Json.h"

namespace norvi::local {

namespace {

constexpr auto kUrlVariable = "NORVI_LOCAL_LLM_URL";
constexpr auto kModelVariable = "NORVI_LOCAL_LLM_MODEL";
constexpr auto kKeyVariable = "NORVI_LOCAL_LLM_KEY";
constexpr auto kCompletionsPath = "/chat/completions";
// The five seconds left over let this service's own refusal arrive before the application stops
// waiting.
constexpr Duration kPatience = 55s; // the application gives up after a minute

struct Answer {
    QString text;
};

void from_json(const Json& object, Answer& answer)
{
    // at() throws when a key is missing or the list of choices is empty, so a reply of another
    // shape is not read past its end.
    answer.text = requiredField<QString>(object.at("choices").at(0).at("message"), "content").trimmed();
}

/// The variable may hold the endpoint itself, the API's base address, or only the origin.
Result<QUrl> endpointFromEnvironment()
{
    // A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty(kUrlVariable) || qEnvironmentVariableIsEmpty(kModelVariable)) {
        return refusal(Status::NotImplemented,
                       QString("This needs a language model: set %1 and %2 for norvi-local.")
                           .arg(kUrlVariable, kModelVariable));
    }
    QUrl url = QUrl(qEnvironmentVariable(kUrlVariable).trimmed()).adjusted(QUrl::StripTrailingSlash);
    // Plain http is limited to this machine, because the key and the user's text would otherwise
    // cross the network unencrypted.
    if (url.host().isEmpty() || !(url.scheme() == "https" || (url.scheme() == "http" && isLoopback(url))))
        return refusal(Status::NotImplemented,
                       QString("%1 must use https, or http on loopback.").arg(kUrlVariable));
    // The path "/api/v3" becomes "/api/v3/chat/completions", and an empty path or a lone "/"
    // becomes "/v1/chat/completions". A trailing slash was stripped above, so a complete endpoint
    // is recognized with or without one.
    if (!url.path().endsWith(kCompletionsPath))
        url.setPath((url.path().size() > 1 ? url.path() : "/v1") + kCompletionsPath);
    return url;
}

Result<QString> answerIn(const Result<HttpResponse>& response)
{
    const auto failed = [](const QString& why) {
        return refusal(Status::BadGateway, "The language model " + why);
    };
    if (!response)
        return failed("did not answer: " + response.error().description);
    // Without the number: the application takes a "401" in any message for the end of its own session.
    if (response->status == int(Status::Unauthorized))
        return failed(QString("did not accept %1.").arg(kKeyVariable));
    if (response->status != int(Status::Ok))
        return failed(QString("answered with HTTP status %1.").arg(response->status));

    const Result<Answer> answer = decodeJsonBytes<Answer>(response->body);
    // An empty text is refused too, which keeps the promise that an answer is never empty.
    if (!answer || answer->text.isEmpty())
        return failed("gave no usable answer.");
    return answer->text;
}

} // namespace

LanguageModel::LanguageModel(Clock& clock)
    : m_endpoint(endpointFromEnvironment())
    , m_model(qEnvironmentVariable(kModelVariable).trimmed())
    , m_key(qgetenv(kKeyVariable).trimmed())
    , m_http(clock)
{
}

Result<> LanguageModel::checkAvailable() const
{
    // Drops the address and keeps just success or the stored refusal.
    return m_endpoint.map([](const QUrl&) {});
}

void LanguageModel::ask(const QString& instructions, const QString& text, Completion<QString> done)
{
    // In this case done runs before ask returns, so callers must be ready for that.
    if (!m_endpoint)
        return done(failure(m_endpoint.error()));

    // In these braces a list of name and value pairs becomes an object, and a list of objects
    // becomes an array, so this is an array of two messages.
    const Json messages{{{"role", "system"}, {"content", instructions}},
                        {{"role", "user"}, {"content", text}}};
    HttpRequest request{.method = "POST",
                        .url = *m_endpoint,
                        .headers = {{kContentTypeHeader, kJsonContentType}},
                        .body = encodeJson({{"model", m_model}, {"messages", messages}}),
                        .totalLimit = kPatience};
    // Without a key no header is sent, as a model server on the same machine may need none.
    if (!m_key.isEmpty())
        request.headers.insert(kAuthorizationHeader, "Bearer " + m_key);
    m_http.send(request,
                [done = std::move(done)](const Result<HttpResponse>& response) { done(answerIn(response)); });
}

} // namespace norvi::local
