#include "config/CredentialStore.h"

#include "config/Settings.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Testing.h"

#include <QDir>

namespace norvi {
namespace {

using testing::Not;

class TroubledVault : public MemoryVault {
public:
    /// `locked` is a prompt that the user dismissed, `away` a keyring that is not running.
    enum class State { open, missing, prompting, locked, away };

    void read(const QString& name, Completion<QString> done) override
    {
        asked.push_back(name);
        if (heldBack.contains(name))
            return m_waiting.push_back([=, this] { MemoryVault::read(name, done); });
        answer([=, this] { MemoryVault::read(name, done); }, done);
    }

    void write(const QString& name, const QString& secret, Completion<> done) override
    {
        answer([=, this] { MemoryVault::write(name, secret, done); }, done);
    }

    void unlock()
    {
        state = State::open;
        heldBack.clear();
        for (const auto& call : std::exchange(m_waiting, {}))
            call();
    }

    State state = State::open;
    /// Names whose reads wait for `unlock`, whatever the state.
    QSet<QString> heldBack;
    QStringList asked;

private:
    void answer(const std::function<void()>& call, const auto& done)
    {
        switch (state) {
        case State::open: return call();
        case State::missing: return done(failure({"Vault", 1, "no keyring"}));
        case State::locked:
            return done(failure(Error::make(kSecretVaultErrorDomain, SecretVaultError::locked, "locked")));
        case State::away:
            return done(failure(Error::make(kSecretVaultErrorDomain, SecretVaultError::unreachable, "away")));
        case State::prompting: return m_waiting.push_back(call);
        }
    }

    std::vector<std::function<void()>> m_waiting;
};

class Credentials : public testing::Test {
protected:
    void restart(CredentialStore::Awaiting awaiting = CredentialStore::Awaiting::everySecret)
    {
        isReady = false;
        store.emplace(vault, settings, clock);
        store->load([this] { isReady = true; }, awaiting);
    }

    Result<> setToken(const QString& token)
    {
        const Awaited stored;
        store->set(kLoginToken, token, stored.completion());
        clock.advance(1min);
        return stored.get();
    }

    LogCapture log;
    FakeClock clock;
    TroubledVault vault;
    Settings settings;
    std::optional<CredentialStore> store;
    bool isReady = false;
};

TEST_F(Credentials, ASecretInTheSettingsFileMovesToTheVault)
{
    settings.set(TextSetting{kDeepgramApiKey.key}, "hunter2");
    restart();
    EXPECT_THAT(contentOf(settings.path()), Not(HasText("hunter2")));
    EXPECT_FALSE(QFile::exists(CredentialStore::defaultPath()));

    restart();
    EXPECT_EQ(store->get(kDeepgramApiKey), "hunter2");
    EXPECT_THAT(log.text(), Not(HasText("hunter2")));

    qputenv(kDeepgramApiKey.variable, "from the environment");
    EXPECT_EQ(store->get(kDeepgramApiKey), "from the environment");
    qunsetenv(kDeepgramApiKey.variable);
}

TEST_F(Credentials, WaitInAPrivateFileUntilThereIsAVault)
{
    for (const auto state : {TroubledVault::State::missing, TroubledVault::State::prompting}) {
        vault = {};
        vault.state = state;
        restart();
        ASSERT_TRUE(setToken("token"));
        EXPECT_TRUE(isPrivate(CredentialStore::defaultPath()));
        restart();
        EXPECT_EQ(store->get(kLoginToken), "token");

        vault.state = TroubledVault::State::open;
        restart();
        EXPECT_EQ(vault.secrets[kLoginToken.key], "token");
        EXPECT_THAT(contentOf(CredentialStore::defaultPath()), Not(HasText("token")));
    }
}

TEST_F(Credentials, ALockedVaultDelaysTheStartOnlyBriefly)
{
    vault.secrets[kLoginToken.key] = "token";
    vault.state = TroubledVault::State::prompting;
    restart();
    EXPECT_FALSE(isReady);
    clock.advance(2s);
    EXPECT_TRUE(isReady);

    vault.unlock();
    EXPECT_EQ(store->get(kLoginToken), "token");
}

TEST_F(Credentials, ReadyOnceWhatIsAwaitedIsKnownTheTokenBeingReadFirst)
{
    using enum CredentialStore::Awaiting;
    vault.secrets[kLoginToken.key] = "token";
    vault.secrets[kDeepgramApiKey.key] = "key";
    QSet<QString> keys;
    for (const Secret& secret : kSecrets)
        keys.insert(secret.key);
    keys.remove(kLoginToken.key);

    // The window, which waits for the token alone; the speech keys follow.
    vault.heldBack = keys;
    restart(loginToken);
    EXPECT_EQ(vault.asked.value(0), kLoginToken.key);
    EXPECT_TRUE(isReady);
    EXPECT_EQ(store->get(kLoginToken), "token");
    QStringList announced;
    QObject::connect(&*store, &CredentialStore::changed,
                     [&](const QString& key) { announced.push_back(key); });
    vault.unlock();
    EXPECT_EQ(store->get(kDeepgramApiKey), "key");
    EXPECT_EQ(announced, QStringList(kDeepgramApiKey.key));

    for (const auto& [awaiting, heldBack] : {std::pair{loginToken, QSet<QString>{kLoginToken.key}},
                                             {everySecret, QSet<QString>{kLoginToken.key}},
                                             {everySecret, keys}}) {
        vault.heldBack = heldBack;
        restart(awaiting);
        EXPECT_FALSE(isReady);
        vault.unlock();
        EXPECT_TRUE(isReady);
    }
}

TEST_F(Credentials, ASecretInAVaultThatStaysLockedOrAwayIsKnownAsSuchAndReadAgainOnRequest)
{
    using enum TroubledVault::State;
    vault.secrets[kLoginToken.key] = "token";
    for (const auto& [state, isUnreachable, comeback] :
         {std::tuple{locked, false, "The keyring is unlocked again"},
          {away, true, "The keyring can be reached again"}}) {
        vault.state = state;
        restart();
        EXPECT_TRUE(isReady);
        EXPECT_EQ(store->get(kLoginToken), "");
        EXPECT_TRUE(store->isLocked(kLoginToken));
        EXPECT_EQ(store->isUnreachable(kLoginToken), isUnreachable);
        store->readAgain(kLoginToken);
        EXPECT_TRUE(store->isLocked(kLoginToken));

        vault.state = open;
        store->readAgain(kLoginToken);
        EXPECT_EQ(store->get(kLoginToken), "token");
        EXPECT_FALSE(store->isLocked(kLoginToken));
        EXPECT_THAT(log.text(), HasText(comeback));
    }

    // The environment's value stands in for the stored one, which is not asked for.
    qputenv(kDeepgramApiKey.variable, "from the environment");
    vault.secrets[kDeepgramApiKey.key] = "stored";
    vault.state = away;
    restart();
    vault.state = open;
    store->readAgain(kDeepgramApiKey);
    EXPECT_TRUE(store->isLocked(kDeepgramApiKey));
    qunsetenv(kDeepgramApiKey.variable);

    vault.state = TroubledVault::State::missing;
    restart();
    EXPECT_FALSE(store->isLocked(kLoginToken));
}

TEST_F(Credentials, ANewSecretIsNoLongerLocked)
{
    vault.state = TroubledVault::State::locked;
    restart();
    ASSERT_TRUE(setToken("token"));
    EXPECT_FALSE(store->isLocked(kLoginToken));
    EXPECT_EQ(store->get(kLoginToken), "token");
}

TEST_F(Credentials, ARemovalHoldsEvenIfTheVaultNeverHeardOfIt)
{
    restart();
    ASSERT_TRUE(setToken("token"));
    vault.state = TroubledVault::State::prompting;
    store->remove(kLoginToken);
    EXPECT_EQ(store->get(kLoginToken), "");

    vault.state = TroubledVault::State::open;
    restart();
    EXPECT_EQ(store->get(kLoginToken), "");
    EXPECT_EQ(vault.secrets[kLoginToken.key], "");
}

TEST_F(Credentials, ASecretThatCannotBeStoredAnywhereIsRefused)
{
    vault.state = TroubledVault::State::missing;
    restart();
    writeHomeFile(".local/share/lumora", "a file where the folder belongs");

    EXPECT_FALSE(setToken("token"));
    EXPECT_EQ(store->get(kLoginToken), "");
}

} // namespace
} // namespace norvi
