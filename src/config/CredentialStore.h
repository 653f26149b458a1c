#pragma once

#include "config/JsonFile.h"
#include "config/SettingKeys.h"
#include "platform/SecretVault.h"
#include "util/Clock.h"

#include <QHash>
#include <QObject>
#include <QSet>

namespace norvi {

class SecretVault;
class Settings;

/// The login token and the speech keys. They are read once, then answered from memory.
///
/// What the vault does not take (there is none, or it stays locked) waits in a private file, which
/// outranks the vault and is offered to it again at each start. An empty text there is a pending removal.
class CredentialStore : public QObject {
    Q_OBJECT

public:
    static QString defaultPath();

    CredentialStore(SecretVault& vault, Settings& settings, Clock& clock,
                    const QString& path = defaultPath());

    /// What `load` waits for.
    enum class Awaiting { everySecret, loginToken };

    /// Reads the secrets, the login token first, and moves in any that were written into the settings file.
    /// `ready` comes once those awaited are known, and can come before this returns. It does not wait for an
    /// unlock prompt: what arrives after it is announced by `changed`.
    void load(std::function<void()> ready, Awaiting awaiting = Awaiting::everySecret);

    /// The environment's value, else the stored one, else the empty text.
    QString get(Secret secret) const;
    /// The secret takes effect once it is stored; a failure leaves the old one.
    void set(Secret secret, const QString& text, Completion<> done);
    /// Takes effect at once.
    void remove(Secret secret);

    /// Whether the vault was locked, or could not be reached, when the secret was last read from it: the
    /// secret may be there all the same.
    bool isLocked(Secret secret) const { return m_unread.contains(secret.key); }
    /// Whether it was for want of a vault that answered.
    bool isUnreachable(Secret secret) const
    {
        return m_unread.value(secret.key) == SecretVaultError::unreachable;
    }
    /// Reads a locked secret again, which can ask the user anew to unlock the vault. Nothing for another.
    void readAgain(Secret secret);

signals:
    void changed(const QString& key);

private:
    void loadSecret(Secret secret, std::function<void()> done);
    void persist(Secret secret, const QString& text, Completion<> done);
    Result<> keepInFile(Secret secret, const std::optional<QString>& text);
    void remember(Secret secret, const QString& text);

    SecretVault& m_vault;
    Settings& m_settings;
    Clock& m_clock;
    JsonFile m_file;
    Json m_inFile;
    QHash<QString, QString> m_secrets;
    /// Why each secret that the vault could not hand over was not read.
    QHash<QString, SecretVaultError> m_unread;
    QSet<QString> m_beingRead;
    /// Counts the writes to each key, so that a slow one cannot undo a later one.
    QHash<QString, int> m_revisions;
};

} // namespace norvi
