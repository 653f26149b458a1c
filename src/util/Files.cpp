#include "util/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace norvi {

namespace {

constexpr auto kOwnFolder = "/lumora";

} // namespace

Error fileError(const QFileDevice& file)
{
    return Error::make(kFileErrorDomain, file.error(), file.errorString());
}

QString documentsDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    makePrivateDirectory(path);
    return path;
}

QString applicationSupportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString dataDirectory()
{
    return applicationSupportDirectory() + kOwnFolder;
}

QString configDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kOwnFolder;
}

bool makePrivateDirectory(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(path));
    if (folder.exists())
        return folder.isDir();
    if (path.isEmpty() || !makePrivateDirectory(folder.absolutePath()))
        return false;
    return QDir().mkdir(path, kPrivateFile | QFileDevice::ExeOwner) || QFileInfo(path).isDir();
}

Result<> createDirectory(const QString& path)
{
    if (makePrivateDirectory(path))
        return {};
    return failure(Error::make(kFileErrorDomain, QFileDevice::OpenError, "Cannot create the folder " + path));
}

Result<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(fileError(file));
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(fileError(file));
    return content;
}

Result<> writePrivateFile(const QString& path, const QByteArray& content)
{
    makePrivateDirectory(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The flush is checked on its own: commit() overlooks a full disk in the last buffer.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kPrivateFile)
        || file.write(content) != content.size() || !file.flush() || !file.commit())
        return failure(fileError(file));
    return {};
}

Result<QString> setAside(const QString& path)
{
    QString target = path + ".damaged";
    for (int copy = 2; QFile::exists(target); ++copy)
        target = path + ".damaged-" + QString::number(copy);

    QFile file(path);
    if (!file.rename(target))
        return failure(fileError(file));
    return target;
}

} // namespace norvi
