#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

namespace norvi {

struct DesktopEntry {
    /// The file's name, without ".desktop".
    QString id;
    QString name;
    /// The name of an icon of the theme, or a path.
    QString icon;
    QString windowClass;
    bool isTerminal = false;
};

/// The installed applications.
class DesktopEntries {
public:
    /// The entry of a window that goes by these names, the most telling first. The files are read again for
    /// names that were not asked for before, so an application that was just installed is found.
    std::optional<DesktopEntry> find(const QStringList& names);

private:
    QHash<QStringList, std::optional<DesktopEntry>> m_found;
};

} // namespace norvi
