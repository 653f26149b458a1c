/*
 * Signs a user in by an emailed code or through Google, and shows the progress of both. Each
 * request first passes through begin, which marks its action pending and clears the old error; the
 * completion it returns lifts the mark and shows a failure. Both sign-ins wrap that completion in
 * concluding, which reports to analytics and, after a success, fetches the profile. Their
 * callbacks hold the services and not the view model, so a sign-in can be concluded after its view
 * has gone.
 */
#include "ui/login/LoginViewModel.h"

#include "account/GoogleOAuthManager.h"
#include "account/UserManager.h"
#include "analytics/AnalyticsService.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QRegularExpression>

namespace norvi {

namespace {

constexpr auto kInvalidEmail = "Please enter a valid email address.";
constexpr int kResendSeconds = 60;
constexpr int kShortestCode = 4;
constexpr int kLongestEmail = 254;
// These name the actions in m_pending. They must differ, or one request would block and end
// another.
constexpr auto kEmailSignIn = "email sign-in";
constexpr auto kGoogleSignIn = "google sign-in";
constexpr auto kCodeSending = "code";

void fetchProfile(AuthService& auth, UserManager& userManager)
{
    // A failed fetch is only logged: the user stays signed in. The user manager is held by
    // reference and must outlive the request.
    auth.getUserInfo([&userManager](const Result<User>& user) {
        if (!user) {
            Logger::warning("Failed to fetch user profile: " + user.error().description);
            return;
        }
        Logger::info("User profile fetched successfully: " + user->toString());
        userManager.updateUserInfo(*user);
    });
}

/// The end of either kind of sign-in.
Completion<> concluding(const LoginServices& services, const QString& method, const Completion<>& done)
{
    // Copies the services, whose members are references and a function, so nothing here depends on
    // the view model's life.
    return [=](const Result<>& outcome) {
        services.analytics.trackLogin(method, outcome.has_value(),
                                      outcome ? QString() : AnalyticsService::errorType(outcome.error()));
        done(outcome);
        if (outcome)
            fetchProfile(services.auth, services.user);
    };
}

} // namespace

LoginViewModel::LoginViewModel(LoginServices services, Clock& clock)
    : m_services(std::move(services))
    , m_countdownTimer(clock)
{
    m_services.user.refreshLoginState();
    connect(&m_services.user, &UserManager::isLoggedInChanged, this, &LoginViewModel::changed);
    connect(&m_services.user, &UserManager::userAccountChanged, this, &LoginViewModel::changed);
    // The loading properties are read from m_pending, so its changes must be announced as this
    // object's own.
    connect(&m_pending, &PendingRequests::changed, this, &LoginViewModel::changed);
}

bool LoginViewModel::isValidEmail(const QString& text)
{
    static const QRegularExpression address(R"(\A[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64}\z)");
    const QString email = text.trimmed();
    return email.size() <= kLongestEmail && !email.contains("..") && address.match(email).hasMatch();
}

void LoginViewModel::setEmail(const QString& email)
{
    m_email = email;
    // Also emits changed, which announces the new email.
    setErrorMessage({});
}

bool LoginViewModel::isLoading() const
{
    return m_pending.contains(kEmailSignIn);
}

bool LoginViewModel::isGoogleLoading() const
{
    return m_pending.contains(kGoogleSignIn);
}

bool LoginViewModel::isSendingCode() const
{
    return m_pending.contains(kCodeSending);
}

bool LoginViewModel::canSendCode() const
{
    return !isSendingCode() && m_countdownSeconds <= 0 && isValidEmail(m_email);
}

bool LoginViewModel::isLoggedIn() const
{
    return m_services.user.isLoggedIn();
}

QString LoginViewModel::userAccount() const
{
    return m_services.user.userAccount();
}

void LoginViewModel::sendVerificationCode()
{
    if (!isValidEmail(m_email)) {
        setErrorMessage(kInvalidEmail);
        return;
    }
    // No message here: the countdown is already on show as the reason.
    if (m_countdownSeconds > 0)
        return;
    const std::optional<Completion<>> done = begin(kCodeSending);
    if (!done)
        return;
    m_services.auth.sendEmailCode(m_email.trimmed(), tiedTo(this, [this, done = *done](const Result<>& sent) {
                                      if (sent) {
                                          // Must precede done, which lifts the pending mark;
                                          // otherwise canSendCode would turn true for a moment. A
                                          // failed request starts no countdown and can be repeated
                                          // at once.
                                          startCountdown();
                                          Logger::print("Verification code sent successfully: true");
                                      }
                                      done(sent);
                                  }));
}

void LoginViewModel::verifyAndLogin()
{
    const QString code = m_verificationCode.trimmed();
    if (!isValidEmail(m_email))
        setErrorMessage(kInvalidEmail);
    else if (characterCount(code) < kShortestCode)
        setErrorMessage("Please enter a valid verification code.");
    else
        performLogin(m_email.trimmed(), code);
}

void LoginViewModel::signInWithGoogle()
{
    // begin refuses only a second Google sign-in, so one by email is checked here; performLogin
    // does the reverse.
    if (isLoading())
        return;
    const std::optional<Completion<>> begun = begin(kGoogleSignIn);
    if (!begun)
        return;
    const Completion<> done = concluding(m_services, "google", *begun);
    m_services.google.signInWithGoogle(
        m_inviteCode.trimmed(), [services = m_services, done](const Result<LoginResponse>& login) {
            if (!login) {
                // A failure takes the same way out, so that it is tracked, shown and no longer
                // pending.
                done(failure(login.error()));
                return;
            }
            services.user.completeLogin(login->token, login->email.value_or(QString()), {}, {}, done);
            // Called as soon as completeLogin returns, whether or not done has run by then.
            services.openMainWindow();
        });
}

void LoginViewModel::logout()
{
    m_services.user.logout();
}

void LoginViewModel::startCountdown()
{
    m_countdownSeconds = kResendSeconds;
    // Each tick takes one second off, so the 60th reaches 0, stops the timer and still emits,
    // which lets canSendCode turn true.
    m_countdownTimer.startRepeating(1s, [this] {
        if (--m_countdownSeconds == 0)
            m_countdownTimer.stop();
        emit changed();
    });
}

void LoginViewModel::performLogin(const QString& email, const QString& code)
{
    if (isGoogleLoading())
        return;
    const std::optional<Completion<>> begun = begin(kEmailSignIn);
    if (!begun)
        return;
    const Completion<> done = concluding(m_services, "email", *begun);
    // The trimmed email is captured by value, so later edits to the field do not change which
    // account is completed.
    m_services.auth.loginWithEmail(
        email, code, m_inviteCode.trimmed(),
        [&user = m_services.user, email, done](const Result<LoginResponse>& login) {
            if (login)
                user.completeLogin(login->token, email, login->phone.value_or(QString()), email, done);
            else
                done(failure(login.error()));
        });
}

std::optional<Completion<>> LoginViewModel::begin(const QString& action)
{
    std::optional<Completion<>> done = m_pending.begin<void>(
        action, tiedTo(this, [this](const Result<>& outcome) {
            // A success sets the present message again, leaving it unchanged and merely emitting
            // changed.
            setErrorMessage(outcome ? m_errorMessage : AuthService::errorDisplayText(outcome.error()));
        }));
    // A refused action leaves the shown error alone.
    if (done)
        setErrorMessage({});
    return done;
}

void LoginViewModel::setErrorMessage(const QString& message)
{
    m_errorMessage = message;
    emit changed();
}

} // namespace norvi
