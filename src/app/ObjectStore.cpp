#include "app/ObjectStore.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace norvi {

namespace {

constexpr auto kConnection = "object-store";
constexpr auto kSqliteErrorDomain = "SQLiteErrorDomain";
enum class SqliteCode { corrupt = 11, notADatabase = 26 };

Result<> createSchema(const QString& path)
{
    // SQLite would create the file for everyone to read.
    if (const Result<> created = QFile::exists(path) ? Result<>() : writePrivateFile(path, {}); !created)
        return created;

    const auto disconnect = qScopeGuard([] { QSqlDatabase::removeDatabase(kConnection); });
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    database.setDatabaseName(path);
    const QSqlError error =
        database.open()
            ? QSqlQuery("CREATE TABLE IF NOT EXISTS Item (timestamp TEXT NOT NULL)", database).lastError()
            : database.lastError();
    if (error.isValid())
        return failure({kSqliteErrorDomain, error.nativeErrorCode().toInt(), error.text()});
    return {};
}

bool isDamage(const Error& error)
{
    return error.is(kSqliteErrorDomain, SqliteCode::corrupt)
           || error.is(kSqliteErrorDomain, SqliteCode::notADatabase);
}

} // namespace

Result<> prepareObjectStore(const QString& path)
{
    const Result<> prepared = createSchema(path);
    if (prepared || !isDamage(prepared.error()))
        return prepared;
    return setAside(path).and_then([&path](const QString& newPath) {
        Logger::error("The object store is damaged and was set aside as " + newPath);
        return createSchema(path);
    });
}

} // namespace norvi
