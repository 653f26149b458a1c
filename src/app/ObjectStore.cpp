/*
 * Creates the one-table SQLite store by handing createSchema() to openSqliteFile() as the step to
 * run on the file.
 */
#include "app/ObjectStore.h"

#include "util/Sqlite.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace norvi {

namespace {

constexpr auto kConnection = "object-store";

Result<> createSchema(const QString& path)
{
    // Declared before the database so that it runs after it: Qt wants no QSqlDatabase or query
    // alive when their connection is removed.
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

} // namespace

Result<> prepareObjectStore(const QString& path)
{
    return openSqliteFile(path, "The object store", [&path] { return createSchema(path); });
}

} // namespace norvi
