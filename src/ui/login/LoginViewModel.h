#pragma once

#include "ui/kit/PendingRequests.h"
#include "util/Clock.h"
#include "util/Error.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

class AnalyticsService;
class AuthService;
class GoogleOAuthManager;
class UserManager;

/// What a sign-in needs to its end, which may come after its screen has gone.
struct LoginServices {
    UserManager& user;
    AuthService& auth;
    GoogleOAuthManager& google;
    AnalyticsService& analytics;
    /// Takes the user back from the browser.
    std::function<void()> openMainWindow;
};

class LoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString email MEMBER m_email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString verificationCode MEMBER m_verificationCode NOTIFY changed)
    Q_PROPERTY(QString inviteCode MEMBER m_inviteCode NOTIFY changed)
    Q_PROPERTY(QString errorMessage MEMBER m_errorMessage NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isGoogleLoading READ isGoogleLoading NOTIFY changed)
    Q_PROPERTY(bool isSendingCode READ isSendingCode NOTIFY changed)
    Q_PROPERTY(int countdownSeconds MEMBER m_countdownSeconds NOTIFY changed)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY changed)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY changed)
    Q_PROPERTY(QString userAccount READ userAccount NOTIFY changed)

public:
    LoginViewModel(LoginServices services, Clock& clock);

    static bool isValidEmail(const QString& text);

    void setEmail(const QString& email);
    bool isLoading() const;
    bool isGoogleLoading() const;
    bool isSendingCode() const;
    /// Not while a code is being sent, nor before the countdown has run out.
    bool canSendCode() const;
    bool isLoggedIn() const;
    QString userAccount() const;

    Q_INVOKABLE void sendVerificationCode();
    /// Either sign-in does nothing while one is under way.
    Q_INVOKABLE void verifyAndLogin();
    Q_INVOKABLE void signInWithGoogle();
    Q_INVOKABLE void logout();

signals:
    void changed();
    void dismissRequested();

private:
    void startCountdown();
    void performLogin(const QString& email, const QString& code);
    /// Marks the action pending until the completion, which shows a failure; none while it is pending.
    std::optional<Completion<>> begin(const QString& action);
    void setErrorMessage(const QString& message);

    const LoginServices m_services;
    Timer m_countdownTimer;
    QString m_email;
    QString m_verificationCode;
    QString m_inviteCode;
    QString m_errorMessage;
    int m_countdownSeconds = 0;
    PendingRequests m_pending;
};

} // namespace norvi
