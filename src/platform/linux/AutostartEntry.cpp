#include "platform/linux/AutostartEntry.h"

#include "util/Files.h"
#include "util/Product.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace norvi {

namespace {

/// An argument of an Exec line is escaped twice: inside its quotes, and then as the value of a key.
QString execArgument(QString argument)
{
    static const QRegularExpression specialInQuotes(R"((["`$\\]))");
    argument.replace(specialInQuotes, R"(\\1)");
    argument.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('\r', R"(\r)").replace('\t', R"(\t)");
    return '"' + argument.replace('%', "%%") + '"';
}

QByteArray desktopEntry(QStringList command)
{
    for (QString& argument : command)
        argument = execArgument(argument);
    return QString("[Desktop Entry]\nType=Application\nName=%1\nIcon=%2\nExec=%3\n")
        .arg(kProductName, kApplicationId, command.join(' '))
        .toUtf8();
}

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/";
}

Result<> removeFile(const QString& path)
{
    if (QFile entry(path); entry.exists() && !entry.remove())
        return failure(fileError(entry));
    return {};
}

} // namespace

QStringList AutostartEntry::launchCommand(const QString& program, const QProcessEnvironment& environment)
{
    if (const QStringList launcher = QProcess::splitCommand(environment.value(kLauncherVariable));
        !launcher.isEmpty())
        return launcher + QStringList{"--", program};

    static const QRegularExpression address(R"(^NORVI_\w+_(URL|CLIENT_ID)=)");
    QStringList addresses = environment.toStringList().filter(address);
    addresses.sort();
    return addresses.isEmpty() ? QStringList(program) : QStringList("env") + addresses + QStringList(program);
}

QString AutostartEntry::path()
{
    return autostartFolder() + kApplicationId + ".desktop";
}

QString AutostartEntry::earlierPath()
{
    return autostartFolder() + "norvi.desktop";
}

AutostartEntry::AutostartEntry()
    : AutostartEntry(
        launchCommand(QCoreApplication::applicationFilePath(), QProcessEnvironment::systemEnvironment()))
{
}

AutostartEntry::AutostartEntry(QStringList command)
    : m_command(std::move(command))
{
}

bool AutostartEntry::isEnabled() const
{
    static const QRegularExpression switchedOff(R"(^(Hidden *= *true|X-GNOME-Autostart-enabled *= *false))",
                                                QRegularExpression::MultilineOption);
    const Result<QByteArray> entry = readFile(QFile::exists(path()) ? path() : earlierPath());
    return entry && !QString::fromUtf8(*entry).contains(switchedOff);
}

Result<> AutostartEntry::setEnabled(bool enabled)
{
    if (enabled)
        return writePrivateFile(path(), desktopEntry(m_command)).and_then([] {
            return removeFile(earlierPath());
        });
    return removeFile(path()).and_then([] { return removeFile(earlierPath()); });
}

} // namespace norvi
