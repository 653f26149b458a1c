/*
 * Runs one Google sign-in at a time. A loopback listener is opened first, since its address goes
 * into the authorization URL, and then the browser is sent to that URL while a timer limits the
 * wait. The sign-in in progress sits in `m_waiting` and is taken out before its `done` is called.
 * A redirect with a code and the right state is passed on to `AuthService`, while a new sign-in, a
 * cancel or the timeout ends the wait through `stopListening`.
 */
#include "account/GoogleOAuthManager.h"

#include "api/Urls.h"
#include "config/ServiceAddresses.h"
#include "util/Files.h"
#include "util/Uuid.h"

namespace norvi {

namespace {

constexpr auto kPatience = 180s;
constexpr auto kStateMismatchText = "Security verification failed (state mismatch).";

tl::unexpected<Error> signInFailure(GoogleOAuthError code, const QString& description)
{
    return failure(Error::make(kGoogleOAuthErrorDomain, code, description));
}

// A file that cannot be read gives an empty text, so the browser still gets a reply.
QString pageFile(const QString& name)
{
    return QString::fromUtf8(readFile(":/norvi/pages/" + name).value_or(QByteArray()));
}

/// With its style written in: the listener is gone by the time the browser could ask for it.
QString page(const QString& name)
{
    return pageFile(name + ".html").replace("{{style}}", pageFile("sign_in.css"));
}

QString noticePage(const QString& message)
{
    // The message can come from the query of the redirect, so it is escaped. The apostrophe, which
    // `toHtmlEscaped` leaves alone, has to come second: done first, the `&` of `&#39;` would
    // itself be turned into `&amp;`.
    return page("sign_in_notice").replace("{{message}}", message.toHtmlEscaped().replace('\'', "&#39;"));
}

} // namespace

GoogleOAuthManager::GoogleOAuthManager(AuthService& auth, const ServiceAddresses& addresses, Clock& clock,
                                       Browser openInBrowser)
    : m_auth(auth)
    , m_addresses(addresses)
    , m_openInBrowser(std::move(openInBrowser))
    , m_patience(clock)
{
}

void GoogleOAuthManager::signInWithGoogle(const QString& inviteCode, Completion<LoginResponse> done)
{
    // An earlier sign-in has to be reported before `m_waiting` is overwritten, or its `done` would
    // be lost.
    stopListening();
    const Result<QString> redirectUri =
        m_listener.listen(std::bind_front(&GoogleOAuthManager::takeRedirect, this));
    if (!redirectUri)
        return done(failure(redirectUri.error()));

    const SignIn signIn{newUuidText(), *redirectUri, inviteCode, std::move(done)};
    const Result<QUrl> url = authorizationUrl(signIn);
    if (!url) {
        // Neither the timer nor `m_waiting` is set yet, so the listener is all there is to undo.
        m_listener.stop();
        return signIn.done(signInFailure(GoogleOAuthError::url,
                                         "Failed to construct Google OAuth URL: " + url.error().description));
    }
    m_waiting = signIn;
    m_patience.start(kPatience, [this] { stopListening(); });
    m_openInBrowser(*url);
}

void GoogleOAuthManager::stopListening()
{
    m_listener.stop();
    m_patience.stop();
    // With no sign-in waiting, nothing is reported, so this may be called when idle.
    if (const std::optional<SignIn> signIn = std::exchange(m_waiting, std::nullopt))
        signIn->done(signInFailure(GoogleOAuthError::timedOut, "Authentication timed out or was cancelled."));
}

Result<QUrl> GoogleOAuthManager::authorizationUrl(const SignIn& signIn) const
{
    return m_addresses.googleClientId.and_then([&](const QString& clientId) {
        return makeUrl(m_addresses.googleAuth, "/o/oauth2/v2/auth",
                       {{"client_id", clientId},
                        {"redirect_uri", signIn.redirectUri},
                        {"response_type", "code"},
                        {"scope", "openid profile email"},
                        {"state", signIn.state},
                        {"access_type", "offline"},
                        {"prompt", "select_account"}});
    });
}

QString GoogleOAuthManager::takeRedirect(const AuthorizationRedirect& redirect)
{
    // The listener has stopped itself before it calls this, but the timer still runs. `m_waiting`
    // holds a sign-in here, because `stopListening` clears it together with the listener.
    m_patience.stop();
    const SignIn signIn = *std::exchange(m_waiting, std::nullopt);
    if (!redirect.code) {
        signIn.done(signInFailure(GoogleOAuthError::noCode,
                                  redirect.error.value_or("Google authorization cancelled or failed.")));
        return noticePage(redirect.error.value_or("Unknown error"));
    }
    // The state was made for this one sign-in, so a redirect with another state, or with none,
    // does not belong to it and its code is not used.
    if (redirect.state != signIn.state) {
        signIn.done(signInFailure(GoogleOAuthError::stateMismatch, kStateMismatchText));
        return noticePage(kStateMismatchText);
    }
    m_auth.loginWithGoogle(
        {.code = *redirect.code, .redirectUri = signIn.redirectUri, .inviteCode = signIn.inviteCode},
        signIn.done);
    return page("sign_in_success");
}

} // namespace norvi
