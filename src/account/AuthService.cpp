/*
 * Makes the account calls to the cloud service and hands each result to a completion. Signing in
 * with an email only returns the login, while signing in with Google also passes it to
 * `UserManager` and completes after that. The profile call compares `UserManager`'s session number
 * before and after the request, so that a late reply is not taken for the current account's.
 */
#include "account/AuthService.h"

#include "account/UserManager.h"
#include "api/ServiceCall.h"
#include "util/UrlLoadingError.h"

namespace norvi {

namespace {

constexpr qint64 kUnauthorized = 401;
constexpr ServiceErrors kSignInErrors{.service = "AuthService", .serverPrefix = ""};
constexpr ServiceErrors kProfileErrors{"AuthService", kUsualTimeoutText, kUsualNetworkPrefix,
                                       kUsualServerPrefix};

void setUnlessEmpty(Json& object, const char* name, const QString& text)
{
    if (!text.isEmpty())
        object[name] = text;
}

APIRequest signInRequest(const QString& path, Json body, const QString& inviteCode)
{
    setUnlessEmpty(body, "invite_code", inviteCode);
    APIRequest request = APIRequest::json("POST", path, std::move(body));
    // The reply to a sign-in carries the session token.
    request.replyIsSecret = true;
    return request;
}

} // namespace

// Outside the unnamed namespace, because the JSON library finds it by argument-dependent lookup,
// which does not see into that one. Only the token is required; a reply without the other fields
// is still a login.
static void from_json(const Json& json, LoginResponse& response)
{
    response = {requiredField<QString>(json, "token"), optionalField<QString>(json, "phone"),
                optionalField<QString>(json, "email"), optionalField<QString>(json, "userId")};
}

AuthService::AuthService(APIClient& client, UserManager& userManager)
    : m_client(client)
    , m_userManager(userManager)
{
}

void AuthService::sendEmailCode(const QString& email, Completion<> done)
{
    callService(m_client, APIRequest::json("POST", "/auth/email/code", Json{{"email", email}}), kSignInErrors,
                requiringYes(std::move(done)));
}

void AuthService::loginWithEmail(const QString& email, const QString& verificationCode,
                                 const QString& inviteCode, Completion<LoginResponse> done)
{
    const Json body{{"email", email}, {"code", verificationCode}};
    callService(m_client, signInRequest("/auth/login/email", body, inviteCode), kSignInErrors,
                std::move(done));
}

void AuthService::loginWithGoogle(const GoogleLoginRequest& request, Completion<LoginResponse> done)
{
    Json body = Json::object();
    setUnlessEmpty(body, "code", request.code);
    setUnlessEmpty(body, "token", request.token);
    setUnlessEmpty(body, "redirect_uri", request.redirectUri);

    // Runs when the service has replied. A failed login goes straight to `done` and stores
    // nothing. Otherwise `done` waits for `completeLogin`, and a failure to store replaces the
    // login, so the caller never gets a success whose session was not stored.
    const Completion<LoginResponse> store = [this,
                                             done = std::move(done)](const Result<LoginResponse>& login) {
        if (!login)
            return done(login);
        const QString email = login->email.value_or(QString());
        m_userManager.completeLogin(login->token, email, {}, email, [login, done](const Result<>& stored) {
            done(stored ? login : failure(stored.error()));
        });
    };
    callService(m_client, signInRequest("/auth/google", body, request.inviteCode), kSignInErrors, store);
}

void AuthService::meV2(Completion<User> done)
{
    // Read before the request leaves. If it is 4 now and 5 when the reply comes, the reply is
    // dropped for a cancelled error, whether it was a profile or a failure. An old session's 401
    // thus cannot be mistaken for a refusal of the new one.
    const int session = m_userManager.session();
    const Completion<User> deliver = [this, session, done = std::move(done)](const Result<User>& user) {
        const bool isCurrent = session == m_userManager.session();
        done(isCurrent ? user : failure(urlLoadingError(UrlLoadingCode::cancelled)));
    };
    callService(m_client, APIRequest::json("GET", "/auth/mev2"), kProfileErrors, deliver);
}

bool AuthService::isUnauthorizedError(const Error& error)
{
    // The status may stand in either code field or only in the text, so one match is enough. Lower
    // case lets `Token Expired` match too.
    const QString text = error.description.toLower();
    return error.code == kUnauthorized || error.apiErrorCode == kUnauthorized || text.contains("401")
           || text.contains("unauthorized") || text.contains("token expired");
}

} // namespace norvi
