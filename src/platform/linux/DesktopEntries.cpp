/*
 * Finds the desktop entry that fits a window's names. A search lists the installed files by id and
 * compares the names with those ids first, which opens no file until one matches. Only when none
 * does are the files read one after another, for their window class. The answer is kept under the
 * exact list of names, a miss as well as a hit.
 */
#include "platform/linux/DesktopEntries.h"

#include <QDirIterator>
#include <QLocale>
#include <QMap>
#include <QStandardPaths>

namespace norvi {

namespace {

// A file that cannot be opened reads as empty, which gives an entry with nothing but its id.
DesktopEntry readEntry(const QString& id, const QString& path)
{
    QFile file(path);
    QHash<QByteArray, QByteArray> values;
    bool isInMainGroup = false;
    for (const QByteArray& line : (file.open(QFile::ReadOnly) ? file.readAll() : QByteArray()).split('\n')) {
        // Each group header sets the flag anew, so the "Name" of a later "[Desktop Action ...]"
        // group does not replace the application's own.
        if (line.startsWith('['))
            isInMainGroup = line.startsWith("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf('='); isInMainGroup && equals > 0)
            values[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }

    // For "de_DE" the name is looked up as "Name[de_DE]", then "Name[de]", then plain "Name".
    const QByteArray locale = QLocale::system().name().toUtf8();
    const QByteArray language = locale.split('_').first();
    return {.id = id,
            .name = values.value("Name[" + locale + ']',
                                 values.value("Name[" + language + ']', values.value("Name"))),
            .icon = values.value("Icon"),
            .windowClass = values.value("StartupWMClass"),
            .isTerminal = values.value("Categories").split(';').contains("TerminalEmulator")};
}

/// By id. The user's own folder comes first, and wins.
QMap<QString, QString> entryPaths()
{
    QMap<QString, QString> paths;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator files(folder, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // "tools/org.example.Editor.desktop" below the folder gets the id
            // "tools-org.example.Editor": only the last suffix is cut.
            const QString id = QDir(folder).relativeFilePath(path).section('.', 0, -2).replace('/', '-');
            if (!paths.contains(id))
                paths[id] = path;
        }
    }
    return paths;
}

std::optional<DesktopEntry> search(const QStringList& names)
{
    const QMap<QString, QString> paths = entryPaths();
    // Names are the outer loop, so an earlier name beats a later one whatever the order of the
    // ids.
    for (const QString& name : names) {
        for (const auto& [id, path] : paths.asKeyValueRange()) {
            if (id.compare(name, Qt::CaseInsensitive) == 0)
                return readEntry(id, path);
        }
    }

    std::optional<DesktopEntry> byLastPart; // "org.example.Editor" for the class "editor"
    for (const auto& [id, path] : paths.asKeyValueRange()) {
        const DesktopEntry entry = readEntry(id, path);
        if (names.contains(entry.windowClass, Qt::CaseInsensitive))
            return entry;
        // Only remembered, since an entry further on may still match by window class, which counts
        // for more.
        if (!byLastPart && names.contains(id.section('.', -1), Qt::CaseInsensitive))
            byLastPart = entry;
    }
    return byLastPart;
}

} // namespace

std::optional<DesktopEntry> DesktopEntries::find(const QStringList& names)
{
    if (!m_found.contains(names))
        m_found[names] = search(names);
    return m_found[names];
}

} // namespace norvi
