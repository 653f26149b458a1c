#pragma once

#include "account/AuthService.h"
#include "account/RedirectListener.h"
#include "util/Clock.h"

#include <QDesktopServices>
#include <QUrl>

namespace norvi {

struct ServiceAddresses;

/// Signs in with Google in the user's browser, which comes back to a listener on loopback.
class GoogleOAuthManager {
public:
    using Browser = std::function<void(const QUrl&)>;

    GoogleOAuthManager(AuthService& auth, const ServiceAddresses& addresses, Clock& clock,
                       Browser openInBrowser = QDesktopServices::openUrl);

    /// Ends a sign-in that still waits. The invite code may be empty. On success the session is stored.
    void signInWithGoogle(const QString& inviteCode, Completion<LoginResponse> done);
    /// Ends a sign-in that still waits for the browser, as cancelled.
    void stopListening();

private:
    struct SignIn {
        QString state;
        QString redirectUri;
        QString inviteCode;
        Completion<LoginResponse> done;
    };

    Result<QUrl> authorizationUrl(const SignIn& signIn) const;
    /// Gives the page for the browser.
    QString takeRedirect(const AuthorizationRedirect& redirect);

    AuthService& m_auth;
    const ServiceAddresses& m_addresses;
    const Browser m_openInBrowser;
    RedirectListener m_listener;
    Timer m_patience;
    std::optional<SignIn> m_waiting;
};

} // namespace norvi
