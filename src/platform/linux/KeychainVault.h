#pragma once

#include "platform/SecretVault.h"
#include "platform/linux/Worker.h"

#include <QObject>

namespace norvi {

/// The Secret Service, or KWallet, through QtKeychain. Its jobs run on a thread of their own: the first one
/// loads libsecret and agrees a session key with the keyring, which would hold up any window being drawn.
class KeychainVault final : public SecretVault {
public:
    void read(const QString& name, Completion<QString> done) override;
    void write(const QString& name, const QString& secret, Completion<> done) override;

private:
    /// What a job found, taken from it on the keychain's thread.
    struct Outcome {
        int error = 0;
        QString description;
        QString text;
    };

    /// Only a job that writes takes the secret.
    template <typename Job>
    void run(const QString& name, const QString& secret, std::function<void(const Outcome&)> done);
    void answerUnlessLocked(Completion<QString> done);

    /// Completions come back through it, and not after the vault is gone.
    QObject m_context;
    /// Owns the jobs that are still running, which end with it.
    Worker<QObject> m_jobs;
};

} // namespace norvi
