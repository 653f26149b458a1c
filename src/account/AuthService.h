#pragma once

#include "account/User.h"
#include "util/Error.h"

namespace norvi {

class APIClient;
class UserManager;

inline constexpr auto kAuthServiceErrorDomain = "AuthServiceErrorDomain";

struct LoginResponse {
    QString token;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> userId;
};

/// An empty field is not sent.
struct GoogleLoginRequest {
    QString code;
    QString token;
    QString redirectUri;
    QString inviteCode;
};

/// The account calls of the cloud service.
class AuthService {
public:
    AuthService(APIClient& client, UserManager& userManager);

    /// Fails also when the service answers that it sent none.
    void sendEmailCode(const QString& email, Completion<> done);
    /// Stores nothing: the caller goes on to `UserManager::completeLogin`. The invite code may be empty.
    void loginWithEmail(const QString& email, const QString& verificationCode, const QString& inviteCode,
                        Completion<LoginResponse> done);
    /// Stores the session before it completes.
    void loginWithGoogle(const GoogleLoginRequest& request, Completion<LoginResponse> done);

    /// The profile. A reply that belongs to an earlier sign-in fails as cancelled, never as unauthorized.
    void meV2(Completion<User> done);
    void getUserInfo(Completion<User> done) { meV2(std::move(done)); }

    static QString errorDisplayText(const Error& error) { return error.description; }
    /// Whether the service no longer accepts the stored session.
    static bool isUnauthorizedError(const Error& error);

private:
    APIClient& m_client;
    UserManager& m_userManager;
};

} // namespace norvi
