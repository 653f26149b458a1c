/*
 * Reads, writes and deletes secrets through QtKeychain jobs, and sorts out what their failures
 * mean. Each request goes through run(), which starts the job on the worker's thread and sends a
 * copy of its outcome back through m_context. A read that succeeds with empty text is not believed
 * at once: the Secret Service is asked over D-Bus whether the keyring is locked.
 */
#include "platform/linux/KeychainVault.h"

#include "util/Product.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <qt6keychain/keychain.h>

namespace norvi {

namespace {

constexpr auto kSecretService = "org.freedesktop.secrets";
constexpr auto kDefaultCollection = "/org/freedesktop/secrets/aliases/default";

// A missing entry counts as success: a read then yields empty text, and deleting what is not there
// is no error.
Result<> asResult(int error, const QString& description)
{
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        return {};
    return failure(Error::make("KeychainErrorDomain", error, description));
}

/// The keyring answered, and said no. Any other failure leaves it unknown what the keyring holds.
bool isRefusal(int error)
{
    return error == QKeychain::AccessDeniedByUser || error == QKeychain::AccessDenied;
}

/// False when the Secret Service cannot tell.
bool isLocked(const QDBusPendingCall& answer)
{
    const QDBusPendingReply<QDBusVariant> locked = answer;
    return locked.isValid() && locked.value().variant().toBool();
}

} // namespace

template <typename Job>
void KeychainVault::run(const QString& name, const QString& secret, std::function<void(const Outcome&)> done)
{
    // The name and the secret are captured by value, since the caller's references need not
    // outlive this call.
    m_jobs.run([name, secret, reply = m_jobs.replyTo(&m_context, std::move(done))](QObject& jobs) mutable {
        auto* job = new Job(kProductName, &jobs);
        // Decided at compile time, because the other job types have no setTextData().
        if constexpr (std::is_same_v<Job, QKeychain::WritePasswordJob>)
            job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, reply = std::move(reply)] {
            Outcome outcome{job->error(), job->errorString(), {}};
            if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
                outcome.text = job->textData();
            reply(outcome);
        });
        // The key is set and the signal connected before the start, so the job has all it needs
        // and its end cannot be missed.
        job->setKey(name);
        job->start();
    });
}

void KeychainVault::read(const QString& name, Completion<QString> done)
{
    run<QKeychain::ReadPasswordJob>(name, {}, [this, done = std::move(done)](const Outcome& outcome) {
        const Result<> result = asResult(outcome.error, outcome.description);
        if (result && outcome.text.isEmpty())
            return answerUnlessLocked(done);
        // A refusal goes on to the caller with its own keychain error. The rest become
        // "unreachable", so that they are not mistaken for an answer about the secret.
        if (!result && !isRefusal(outcome.error))
            return done(failure(Error::make(kSecretVaultErrorDomain, SecretVaultError::unreachable,
                                            result.error().description)));
        done(result.map([&outcome] { return outcome.text; }));
    });
}

void KeychainVault::write(const QString& name, const QString& secret, Completion<> done)
{
    const auto finish = [done = std::move(done)](const Outcome& outcome) {
        done(asResult(outcome.error, outcome.description));
    };
    // An empty secret deletes the entry rather than storing an empty text.
    if (secret.isEmpty())
        return run<QKeychain::DeletePasswordJob>(name, {}, finish);
    run<QKeychain::WritePasswordJob>(name, secret, finish);
}

/// A locked keyring whose unlock prompt was dismissed, or could not be shown, reads as empty.
void KeychainVault::answerUnlessLocked(Completion<QString> done)
{
    QDBusMessage question = QDBusMessage::createMethodCall(kSecretService, kDefaultCollection,
                                                           "org.freedesktop.DBus.Properties", "Get");
    question.setArguments({"org.freedesktop.Secret.Collection", "Locked"});
    question.setAutoStartService(false); // a vault other than the Secret Service answered the read
    // With m_context as its parent the watcher goes when the vault goes, and `done` is then not
    // called.
    auto* answer = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question), &m_context);
    const auto reply = [answer, done = std::move(done)] {
        answer->deleteLater();
        // An invalid answer, as when no Secret Service runs, counts as not locked, so the empty
        // text stands.
        if (!isLocked(*answer))
            return done(QString());
        done(failure(
            Error::make(kSecretVaultErrorDomain, SecretVaultError::locked, "The keyring is locked.")));
    };
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, &m_context, reply);
}

} // namespace norvi
