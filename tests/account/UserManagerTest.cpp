/*
 * Checks what UserManager stores, shows and announces as users sign in, receive a profile and sign
 * out. Most tests use the fixture's working vault, while LockedVault covers a keyring that answers
 * late or refuses to store. Settings, vault and signals are checked together, because a sign-in
 * has to appear in all of them or in none.
 */
#include "account/AccountTest.h"

namespace norvi {
namespace {

using Session = AccountTest;

/// Locked until the test lets it answer, and never takes a secret.
struct LockedVault : SecretVault {
    // Keeps the completion instead of calling it, so a test can answer the read whenever it likes.
    void read(const QString& name, Completion<QString> done) override { reads[name] = std::move(done); }
    void write(const QString&, const QString&, Completion<> done) override { done(failure({})); }

    QHash<QString, Completion<QString>> reads;
};

TEST_F(Session, SignInAndSignOutStoreAndRemoveEverything)
{
    const QSignalSpy leaving(&user, &UserManager::aboutToLogOut);
    const QSignalSpy logouts(&user, &UserManager::loggedOut);
    // Checked inside the signal: the account text must already be in place when listeners hear of
    // the sign-in.
    QObject::connect(&user, &UserManager::loginSucceeded, [&] { EXPECT_EQ(user.userAccount(), "a@b.c"); });
    ASSERT_TRUE(outcomeOf([&](auto done) { user.completeLogin("secret-1", "a@b.c", "555", "Ann", done); }));
    // The profile adds its id, but its email and nickname do not displace those given at sign-in.
    user.updateUserInfo({.id = "7", .nickname = "Other", .email = "other@b.c"});

    EXPECT_TRUE(user.isLoggedIn());
    EXPECT_EQ(logins.size(), 1);
    EXPECT_EQ(vault.secrets[kLoginToken.key], "secret-1");
    EXPECT_EQ(user.userAccount(), "a@b.c");
    EXPECT_EQ(settings.get(kUserName), "Ann");
    EXPECT_EQ(user.storedUserId(), "7");

    user.logout();
    // A second sign-out announces loggedOut again, but not aboutToLogOut, as nobody is signed in
    // to leave. Hence the counts of 2 and 1 below.
    user.logout();
    EXPECT_FALSE(user.isLoggedIn() || user.userInfoV2() || user.storedToken() || user.displayAccount());
    EXPECT_EQ(vault.secrets[kLoginToken.key], "");
    EXPECT_EQ(leaving.size(), 1);
    EXPECT_EQ(logouts.size(), 2);
}

TEST_F(Session, TheAccountTextIsTheFirstThingKnown)
{
    // A token of white space counts as no token.
    storeToken(" \n");
    EXPECT_FALSE(user.isLoggedIn() || user.displayAccount());
    storeToken("secret-1");
    EXPECT_EQ(user.userAccount(), "Active Account");
    user.updateUserInfo({.id = "7"});
    EXPECT_EQ(user.userAccount(), "7");
    // An empty nickname is passed over in favour of the first name. Showing a name from the
    // profile does not store it as the user name.
    user.updateUserInfo({.firstName = "Ann", .nickname = ""});
    EXPECT_EQ(user.userAccount(), "Ann");
    EXPECT_FALSE(settings.stored(kUserName));
    user.updateUserInfo({.phone = "555"});
    EXPECT_EQ(user.userAccount(), "555");
}

TEST_F(Session, ANewSignInInheritsNothingOfTheEarlierUser)
{
    signIn("secret-1", "ann@b.c");
    user.updateUserInfo({.id = "7", .phone = "555"});
    // Signs in over the first user without a sign-out, and without an email that could hide what
    // was left behind.
    signIn("secret-2");
    EXPECT_EQ(user.userAccount(), "Active Account");
}

TEST_F(Session, ATokenThatTheKeyringGivesLateSignsIn)
{
    LockedVault locked;
    CredentialStore store(locked, settings, clock);
    UserManager late(settings, store);
    const QSignalSpy announced(&late, &UserManager::loginSucceeded);
    settings.set(kUserEmail, "a@b.c");
    store.load([] {});
    // The keyring has not answered after a minute, so the user is still signed out; the read stays
    // open and may complete later.
    clock.advance(1min);
    EXPECT_FALSE(late.isLoggedIn());

    locked.reads[kLoginToken.key]("secret-1");
    EXPECT_TRUE(late.isLoggedIn());
    EXPECT_EQ(late.userAccount(), "a@b.c");
    EXPECT_EQ(announced.size(), 1);
}

TEST_F(Session, ATokenThatIsBlankOrCannotBeStoredFailsTheSignIn)
{
    EXPECT_FALSE(signIn(" ", "a@b.c"));

    LockedVault locked;
    // The path lies below a plain file, so no credentials file can be created there. With the
    // vault refusing as well, the token has nowhere to go.
    CredentialStore store(locked, settings, clock, writeHomeFile("file", "") + "/credentials.json");
    UserManager stranded(settings, store);
    const QSignalSpy announced(&stranded, &UserManager::loginSucceeded);
    EXPECT_FALSE(outcomeOf([&](auto done) { stranded.completeLogin("secret-1", "a@b.c", {}, {}, done); }));
    // The email must not be stored either, or half a sign-in would remain.
    EXPECT_FALSE(stranded.isLoggedIn() || settings.stored(kUserEmail));
    EXPECT_EQ(announced.size() + logins.size(), 0);
}

} // namespace
} // namespace norvi
