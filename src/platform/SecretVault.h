#pragma once

#include "util/Error.h"

namespace norvi {

inline constexpr auto kSecretVaultErrorDomain = "SecretVaultErrorDomain";

enum class SecretVaultError {
    /// And the user did not unlock it, or could not be asked to.
    locked = 1,
    /// It is not running, or did not answer. It may be back later.
    unreachable,
};

/// The desktop's keeper of secrets. A call can take as long as the user leaves an unlock prompt open.
class SecretVault {
public:
    virtual ~SecretVault() = default;

    /// Gives the empty text for a name that holds nothing, `SecretVaultError::locked` where the vault cannot
    /// tell, and `SecretVaultError::unreachable` where there is no vault to ask.
    virtual void read(const QString& name, Completion<QString> done) = 0;
    /// Writing the empty text deletes the entry.
    virtual void write(const QString& name, const QString& secret, Completion<> done) = 0;
};

} // namespace norvi
