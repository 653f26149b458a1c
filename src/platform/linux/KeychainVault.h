#pragma once

#include "platform/SecretVault.h"

#include <QObject>

namespace norvi {

/// The Secret Service, or KWallet, through QtKeychain.
class KeychainVault final : public SecretVault {
public:
    void read(const QString& name, Completion<QString> done) override;
    void write(const QString& name, const QString& secret, Completion<> done) override;

private:
    void answerUnlessLocked(Completion<QString> done);

    /// Jobs delete themselves and can outlive the vault; their completions must not.
    QObject m_context;
};

} // namespace norvi
