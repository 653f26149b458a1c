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

void run(QKeychain::Job* job, const QString& name, QObject* context, Completion<> done)
{
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done = std::move(done)] {
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            done({});
        else
            done(failure(Error::make("KeychainErrorDomain", job->error(), job->errorString())));
    });
    job->setKey(name);
    job->start();
}

/// The keyring answered, and said no. Any other failure leaves it unknown what the keyring holds.
bool isRefusal(QKeychain::Error error)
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

void KeychainVault::read(const QString& name, Completion<QString> done)
{
    auto* job = new QKeychain::ReadPasswordJob(kProductName);
    run(job, name, &m_context, [this, job, done = std::move(done)](const Result<>& outcome) {
        if (outcome && job->textData().isEmpty())
            return answerUnlessLocked(done);
        if (!outcome && !isRefusal(job->error()))
            return done(failure(Error::make(kSecretVaultErrorDomain, SecretVaultError::unreachable,
                                            outcome.error().description)));
        done(outcome.map([job] { return job->textData(); }));
    });
}

void KeychainVault::write(const QString& name, const QString& secret, Completion<> done)
{
    if (secret.isEmpty()) {
        run(new QKeychain::DeletePasswordJob(kProductName), name, &m_context, std::move(done));
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(kProductName);
    job->setTextData(secret);
    run(job, name, &m_context, std::move(done));
}

/// A locked keyring whose unlock prompt was dismissed, or could not be shown, reads as empty.
void KeychainVault::answerUnlessLocked(Completion<QString> done)
{
    QDBusMessage question = QDBusMessage::createMethodCall(kSecretService, kDefaultCollection,
                                                           "org.freedesktop.DBus.Properties", "Get");
    question.setArguments({"org.freedesktop.Secret.Collection", "Locked"});
    question.setAutoStartService(false); // a vault other than the Secret Service answered the read
    auto* answer = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question), &m_context);
    const auto reply = [answer, done = std::move(done)] {
        answer->deleteLater();
        if (!isLocked(*answer))
            return done(QString());
        done(failure(
            Error::make(kSecretVaultErrorDomain, SecretVaultError::locked, "The keyring is locked.")));
    };
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, &m_context, reply);
}

} // namespace norvi
