/*
 * Keeps the secrets in memory and carries changes to the vault, with a private JSON file as the
 * fallback. Loading takes a secret from the settings or the file if one waits there, and otherwise
 * asks the vault. A write goes through persist, which ends in keepInFile: a vault that took the
 * text clears the file's entry, and one that failed or stayed silent leaves the text there. Vault
 * answers and timeouts share callbacks that run once at most, and m_revisions tells which write is
 * the latest.
 */
#include "config/CredentialStore.h"

#include "config/Settings.h"
#include "platform/SecretVault.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace norvi {

namespace {

constexpr auto kLoadPatience = 2s;
constexpr auto kWritePatience = 10s;
constexpr auto kCredentialErrorDomain = "CredentialStoreErrorDomain";

/// All copies together call `action` at most once, and not after `context` has gone.
template <typename... Arguments>
auto firstCallOnly(QObject* context, std::function<void(Arguments...)> action)
{
    // The copies share one slot, which is emptied before the call. A timer and an answer can thus
    // both hold a copy, and a call made from within the action finds nothing left to run.
    auto pending = std::make_shared<decltype(action)>(std::move(action));
    return [pending, context = QPointer(context)](Arguments... arguments) {
        if (const auto call = std::exchange(*pending, nullptr); call && context)
            call(std::move(arguments)...);
    };
}

/// Whether the vault may still hold the secret that it did not hand over.
std::optional<SecretVaultError> unreadBecause(const Result<QString>& text)
{
    // Other errors are not reported here, so they do not make a secret count as locked.
    for (const SecretVaultError problem : {SecretVaultError::locked, SecretVaultError::unreachable}) {
        if (!text && text.error().is(kSecretVaultErrorDomain, problem))
            return problem;
    }
    return std::nullopt;
}

std::optional<SecretVaultError> takeProblem(QHash<QString, SecretVaultError>& unread, const QString& key)
{
    const auto found = unread.constFind(key);
    if (found == unread.cend())
        return std::nullopt;
    const SecretVaultError problem = *found;
    unread.erase(found);
    return problem;
}

} // namespace

QString CredentialStore::defaultPath()
{
    return dataDirectory() + "/credentials.json";
}

// The file is read during construction. m_file has to stay declared before m_inFile, which is
// initialised from it.
CredentialStore::CredentialStore(SecretVault& vault, Settings& settings, Clock& clock, const QString& path)
    : m_vault(vault)
    , m_settings(settings)
    , m_clock(clock)
    , m_file(path)
    , m_inFile(m_file.load())
{
}

void CredentialStore::load(std::function<void()> ready, Awaiting awaiting)
{
    const auto finish = firstCallOnly(this, std::move(ready));
    m_clock.after(kLoadPatience, this, finish);

    const auto isAwaited = [awaiting](const Secret& secret) {
        return awaiting == Awaiting::everySecret || secret.key == kLoginToken.key;
    };
    // Counted before the loop, because loadSecret can call back at once; a count built up along
    // the way could reach zero too early. It is shared since the callbacks can outlive this call.
    const auto left = std::make_shared<qsizetype>(std::ranges::count_if(kSecrets, isAwaited));
    // The token comes first in the table, and so first in the vault's queue.
    for (const Secret& secret : kSecrets) {
        loadSecret(secret, [left, finish, isAwaited = isAwaited(secret)] {
            if (isAwaited && --*left == 0)
                finish();
        });
    }
}

QString CredentialStore::get(Secret secret) const
{
    if (secret.variable && !qEnvironmentVariableIsEmpty(secret.variable))
        return qEnvironmentVariable(secret.variable);
    return m_secrets.value(secret.key);
}

void CredentialStore::set(Secret secret, const QString& text, Completion<> done)
{
    // Memory is updated before `done` runs, so a caller that asks for the secret there gets the
    // new text.
    persist(secret, text, [this, secret, text, done = std::move(done)](const Result<>& stored) {
        if (stored)
            remember(secret, text);
        done(stored);
    });
}

void CredentialStore::remove(Secret secret)
{
    // Noted first, so that the secret does not come back if Norvi quits before the vault has answered.
    keepInFile(secret, QString());
    // Once the vault has accepted the empty text, persist drops the pending removal from the file.
    persist(secret, {}, [](const Result<>&) {});
    remember(secret, {});
}

void CredentialStore::readAgain(Secret secret)
{
    // A value from the environment would hide the result, and a second read while one is under way
    // could prompt the user twice.
    const bool isOverridden = secret.variable && !qEnvironmentVariableIsEmpty(secret.variable);
    if (isLocked(secret) && !isOverridden && !m_beingRead.contains(secret.key))
        loadSecret(secret, [] {});
}

void CredentialStore::loadSecret(Secret secret, std::function<void()> done)
{
    // The settings come before the file, and either one keeps the vault from being read. An empty
    // text counts as found, which is how a pending removal is carried on.
    std::optional<QString> waiting = m_settings.stored(TextSetting{secret.key});
    if (const Json filed = m_inFile.value(secret.key, Json()); !waiting && filed.is_string())
        waiting = filed.get<QString>();

    if (waiting) {
        remember(secret, *waiting);
        // The copy in the settings goes only after the vault or the file has taken the text, so a
        // failure of both does not lose it.
        persist(secret, *waiting, [this, secret](const Result<>& stored) {
            if (stored)
                m_settings.remove(secret);
        });
        done();
        return;
    }
    m_beingRead.insert(secret.key);
    const Completion<QString> take = [this, secret, done = std::move(done)](const Result<QString>& text) {
        m_beingRead.remove(secret.key);
        if (!text)
            Logger::warning("[CredentialStore] Could not read " + QString(secret.key) + ": "
                            + text.error().description);
        // Taken out before the new result is entered, so that a repeated problem replaces the old
        // one and a success can be logged as a recovery.
        const std::optional<SecretVaultError> earlier = takeProblem(m_unread, secret.key);
        if (const std::optional<SecretVaultError> problem = unreadBecause(text))
            m_unread.insert(secret.key, *problem);
        else if (earlier && text)
            Logger::info(earlier == SecretVaultError::unreachable
                             ? "[CredentialStore] The keyring can be reached again"
                             : "[CredentialStore] The keyring is unlocked again");
        // A revision means that the secret was set or removed after this read could have begun;
        // the vault's older text must not replace that.
        if (text && !m_revisions.contains(secret.key))
            remember(secret, *text);
        done();
    };
    m_vault.read(secret.key, firstCallOnly(this, take));
}

void CredentialStore::persist(Secret secret, const QString& text, Completion<> done)
{
    // The new text makes an earlier failure to read the old one irrelevant.
    m_unread.remove(secret.key);
    const int revision = ++m_revisions[secret.key];
    const Completion<> settle = [=, this](const Result<>& inVault) {
        // If two writes overlap, the first has revision 1 and finds 2 here. It reports failure and
        // leaves the file to the second.
        if (revision != m_revisions[secret.key])
            return done(failure({kCredentialErrorDomain, 1, "The secret was replaced meanwhile."}));
        if (!inVault)
            Logger::warning("[CredentialStore] Using the private file: " + inVault.error().description);
        done(keepInFile(secret, inVault ? std::nullopt : std::optional(text)));
    };
    const auto settleOnce = firstCallOnly(this, settle);
    // After ten seconds the silence counts as a refusal and the text goes to the file. A later
    // answer from the vault is then ignored.
    m_clock.after(kWritePatience, this, [settleOnce] {
        settleOnce(failure({kCredentialErrorDomain, 2, "The keyring did not answer."}));
    });
    m_vault.write(secret.key, text, settleOnce);
}

Result<> CredentialStore::keepInFile(Secret secret, const std::optional<QString>& text)
{
    Json content = m_inFile;
    content.erase(secret.key);
    setIfPresent(content, secret.key, text);
    if (content == m_inFile)
        return {};

    // m_inFile follows only a successful save, so after a failure the same change still differs
    // from it and is written on the next attempt.
    const Result<> saved = m_file.save(content);
    if (saved)
        m_inFile = content;
    else
        Logger::error("[CredentialStore] Could not save " + m_file.path() + ": " + saved.error().description);
    return saved;
}

void CredentialStore::remember(Secret secret, const QString& text)
{
    // The first access creates an empty entry, so remembering an empty text for an unknown key
    // announces nothing.
    if (std::exchange(m_secrets[secret.key], text) != text)
        emit changed(secret.key);
}

} // namespace norvi
