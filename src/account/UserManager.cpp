/*
 * Keeps the login state in step with the token in the credential store and the user's details in
 * the settings. `m_isLoggedIn` and `m_userAccount` are copies that `refreshLoginState` works out
 * again, so a change to the token, the stored details or the profile has to be followed by a call
 * to it. Token changes arrive through `followToken`, which holds back its announcement while
 * `saveToken` is at work, because `completeLogin` makes its own once the details are stored.
 */
#include "account/UserManager.h"

#include "config/CredentialStore.h"
#include "config/Settings.h"
#include "util/Lifetime.h"

namespace norvi {

namespace {

constexpr auto kUserManagerErrorDomain = "UserManagerErrorDomain";

} // namespace

UserManager::UserManager(Settings& settings, CredentialStore& credentials)
    : m_settings(settings)
    , m_credentials(credentials)
{
    connect(&credentials, &CredentialStore::changed, this, [this](const QString& key) {
        if (key == kLoginToken.key)
            followToken();
    });
    // Sets the first state from what is already stored.
    refreshLoginState();
}

std::optional<QString> UserManager::storedToken() const
{
    const QString token = m_credentials.get(kLoginToken);
    return token.isEmpty() ? std::nullopt : std::optional(token);
}

std::optional<QString> UserManager::storedUserId() const
{
    return m_settings.stored(kUserId);
}

// A token of nothing but spaces does not count as signed in.
bool UserManager::hasStoredToken() const
{
    return !m_credentials.get(kLoginToken).trimmed().isEmpty();
}

// Gives the first text that is not empty, going by kind before source: a profile email comes ahead
// of a stored phone number, but a stored email comes ahead of both. The general text is used when
// there is a token but no detail to show.
std::optional<QString> UserManager::displayAccount() const
{
    const User user = m_userInfoV2.value_or(User());
    for (const std::optional<QString>& text :
         {m_settings.stored(kUserEmail), user.email, m_settings.stored(kUserPhone), user.phone,
          m_settings.stored(kUserName), user.nickname, user.firstName, storedUserId(), user.id}) {
        if (text && !text->isEmpty())
            return text;
    }
    return hasStoredToken() ? std::optional<QString>("Active Account") : std::nullopt;
}

bool UserManager::isTokenLocked() const
{
    return m_credentials.isLocked(kLoginToken);
}

bool UserManager::isTokenUnreachable() const
{
    return m_credentials.isUnreachable(kLoginToken);
}

void UserManager::readLockedToken() const
{
    m_credentials.readAgain(kLoginToken);
}

void UserManager::refreshLoginState()
{
    // Both values are replaced before either signal goes out, so a listener to one does not see
    // the other out of date.
    const bool wasLoggedIn = std::exchange(m_isLoggedIn, hasStoredToken());
    const QString earlierAccount = std::exchange(m_userAccount, displayAccount().value_or(QString()));
    if (m_isLoggedIn != wasLoggedIn)
        emit isLoggedInChanged();
    if (m_userAccount != earlierAccount)
        emit userAccountChanged();
}

void UserManager::updateUserInfo(const User& user)
{
    const auto fillIn = [this](TextSetting item, const std::optional<QString>& value) {
        if (value && !value->isEmpty() && m_settings.get(item).isEmpty())
            m_settings.set(item, *value);
    };
    m_userInfoV2 = user;
    fillIn(kUserEmail, user.email);
    fillIn(kUserPhone, user.phone);
    fillIn(kUserName, user.nickname ? user.nickname : user.firstName);
    fillIn(kUserId, user.id);
    emit userInfoV2Changed();
    // Comes last, because the account text is made from the profile and the settings filled in
    // above.
    refreshLoginState();
}

void UserManager::completeLogin(const QString& token, const QString& email, const QString& phone,
                                const QString& name, Completion<> done)
{
    if (token.trimmed().isEmpty())
        return done(failure({kUserManagerErrorDomain, 1, "The service sent no login token."}));

    // Has to be compared before saving, since afterwards the stored token would equal the new one.
    const bool isNewSession = storedToken() != token;
    const Completion<> finish = [=, this](const Result<>& saved) {
        if (!saved) {
            return done(failure({kUserManagerErrorDomain, 2,
                                 "The sign-in could not be saved: " + saved.error().description}));
        }
        // Removes the earlier user's details before the new ones are written. Otherwise a sign-in
        // that gives no phone number would keep the number of the user before. With an unchanged
        // token the old details stay and are only overwritten by those given.
        if (isNewSession)
            forgetUser();
        if (!email.isEmpty())
            saveEmail(email);
        if (!phone.isEmpty())
            savePhone(phone);
        if (!name.isEmpty())
            saveName(name);
        refreshLoginState();
        emit loginSucceeded();
        done({});
    };
    if (isNewSession)
        saveToken(token, finish);
    else
        finish({});
}

void UserManager::logout()
{
    // Sent before anything is removed, so listeners can still read the token and the user.
    if (hasStoredToken())
        emit aboutToLogOut();
    forgetUser();
    m_credentials.remove(kLoginToken);
    refreshLoginState();
    emit loggedOut();
}

void UserManager::saveToken(const QString& token, Completion<> done)
{
    // Raised before the store is asked, so that `followToken` can tell this change from one made
    // elsewhere. It is a count and not a flag because saves may overlap.
    ++m_tokensBeingSaved;
    m_credentials.set(kLoginToken, token, tiedTo(this, [this, done = std::move(done)](const Result<>& saved) {
                          --m_tokensBeingSaved;
                          done(saved);
                      }));
}

void UserManager::saveEmail(const QString& email)
{
    m_settings.set(kUserEmail, email);
}

void UserManager::savePhone(const QString& phone)
{
    m_settings.set(kUserPhone, phone);
}

void UserManager::saveName(const QString& name)
{
    m_settings.set(kUserName, name);
}

void UserManager::followToken()
{
    // The number goes up before the signal, so listeners already read the new one. This happens
    // during a save too; only the login announcement below is held back.
    ++m_session;
    emit sessionChanged();
    if (m_tokensBeingSaved > 0)
        return; // whoever saves it announces it, once the rest of the session is stored too
    refreshLoginState();
    // The change may also be the removal of the token, and then there is no login to announce.
    if (m_isLoggedIn)
        emit loginSucceeded();
}

// Leaves the token and the login state alone: `completeLogin` and `logout` call
// `refreshLoginState` afterwards.
void UserManager::forgetUser()
{
    for (const TextSetting& item : {kUserPhone, kUserEmail, kUserName, kUserId})
        m_settings.remove(item);
    if (std::exchange(m_userInfoV2, std::nullopt))
        emit userInfoV2Changed();
}

} // namespace norvi
