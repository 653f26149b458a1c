#pragma once

#include "account/User.h"
#include "util/Error.h"

#include <QObject>

namespace norvi {

class CredentialStore;
class Settings;

/// The signed-in session: the login token in the credential store, and who it belongs to in the settings.
class UserManager : public QObject {
    Q_OBJECT

public:
    UserManager(Settings& settings, CredentialStore& credentials);

    bool isLoggedIn() const { return m_isLoggedIn; }
    /// `displayAccount`, or the empty text.
    QString userAccount() const { return m_userAccount; }
    /// The last profile that was handed to `updateUserInfo`.
    const std::optional<User>& userInfoV2() const { return m_userInfoV2; }
    /// Changes with the token, so that a late reply can be told from one of this sign-in.
    int session() const { return m_session; }

    std::optional<QString> storedToken() const;
    std::optional<QString> storedUserId() const;
    bool hasStoredToken() const;
    std::optional<QString> displayAccount() const;

    /// The token may be in a keyring that stayed locked, or that could not be reached. Reading it again can
    /// ask the user anew to unlock it.
    bool isTokenLocked() const;
    bool isTokenUnreachable() const;
    void readLockedToken() const;

    void refreshLoginState();
    /// Fills in what the settings do not know yet; a stored value is never replaced.
    void updateUserInfo(const User& user);
    /// Stores a session; an empty text is one not given. When the token cannot be stored, nothing changes.
    void completeLogin(const QString& token, const QString& email, const QString& phone, const QString& name,
                       Completion<> done);
    void logout();

    void saveToken(const QString& token, Completion<> done);
    void saveEmail(const QString& email);
    void savePhone(const QString& phone);
    void saveName(const QString& name);

signals:
    void isLoggedInChanged();
    void userAccountChanged();
    void userInfoV2Changed();
    /// The token is another one now, or gone: what was kept for the earlier one is void.
    void sessionChanged();
    /// After a sign-in, and when the keyring hands over the session of an earlier run.
    void loginSucceeded();
    /// A signed-in user is leaving, and is still known.
    void aboutToLogOut();
    void loggedOut();

private:
    void followToken();
    void forgetUser();

    Settings& m_settings;
    CredentialStore& m_credentials;
    bool m_isLoggedIn = false;
    QString m_userAccount;
    std::optional<User> m_userInfoV2;
    int m_session = 0;
    int m_tokensBeingSaved = 0;
};

} // namespace norvi
