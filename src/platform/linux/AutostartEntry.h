#pragma once

#include "platform/LoginItem.h"

#include <QProcessEnvironment>

namespace norvi {

/// Norvi's desktop entry in the user's XDG autostart folder.
class AutostartEntry final : public LoginItem {
public:
    /// What starts `program` the way it was started: under its launcher, or else with the service addresses
    /// that it was given. Never with a key, which has no place in a plain file.
    static QStringList launchCommand(const QString& program, const QProcessEnvironment& environment);
    static QString path();
    /// Where builds before the application's identifier became a reverse domain name put the entry. It is
    /// still Norvi's own: read while no entry is at `path()`, and removed whenever the entry is set.
    static QString earlierPath();

    /// Starts this very program.
    AutostartEntry();
    explicit AutostartEntry(QStringList command);

    bool isEnabled() const override;
    Result<> setEnabled(bool enabled) override;

private:
    const QStringList m_command;
};

} // namespace norvi
