#pragma once

#include "platform/SecretVault.h"

#include <QHash>

namespace norvi {

/// A vault that ends with the process, for runs that must leave the user's keyring alone.
class MemoryVault : public SecretVault {
public:
    void read(const QString& name, Completion<QString> done) override { done(secrets.value(name)); }

    void write(const QString& name, const QString& secret, Completion<> done) override
    {
        secrets[name] = secret;
        done({});
    }

    QHash<QString, QString> secrets;
};

} // namespace norvi
