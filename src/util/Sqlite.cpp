#include "util/Sqlite.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>
#include <QFileInfo>

namespace norvi {

namespace {

enum class SqliteCode { corrupt = 11, notADatabase = 26 };

bool isDamage(const Error& error)
{
    return error.is(kSqliteErrorDomain, SqliteCode::corrupt)
           || error.is(kSqliteErrorDomain, SqliteCode::notADatabase);
}

Result<> createAndOpen(const QString& path, const std::function<Result<>()>& open)
{
    // Appending creates no more than an empty file, even where another process has just created it.
    makePrivateDirectory(QFileInfo(path).absolutePath());
    if (QFile file(path); !file.exists() && !file.open(QIODevice::Append, kPrivateFile))
        return failure({kFileErrorDomain, file.error(), "Cannot create " + path + ": " + file.errorString()});
    return open();
}

} // namespace

Result<> openSqliteFile(const QString& path, const QString& name, const std::function<Result<>()>& open)
{
    const Result<> opened = createAndOpen(path, open);
    if (opened || !isDamage(opened.error()))
        return opened;
    return setAside(path).and_then([&](const QString& newPath) {
        Logger::error(name + " is damaged and was set aside as " + newPath);
        return createAndOpen(path, open);
    });
}

} // namespace norvi
