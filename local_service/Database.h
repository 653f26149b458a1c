#pragma once

#include "util/Json.h"

#include <QSqlDatabase>
#include <QVariant>

namespace norvi::local {

/// Everything that is kept across restarts, in one private SQLite file. A statement that has returned
/// outlives a crash of the program; a power loss may take the last ones, never the file's consistency.
/// Several copies of the program may share the file.
class Database {
public:
    explicit Database(QString path);
    ~Database();

    /// A damaged file is set aside, and an empty one takes its place.
    Result<> open();

    /// An array of objects, keyed by column name. Nulls are left out, and a column named "x_json" is parsed
    /// into the field "x".
    Result<Json> rows(const QString& statement, const QVariantList& values = {});
    /// The first row, or the error `whenNone`.
    Result<Json> row(const QString& statement, const QVariantList& values, const Error& whenNone);
    Result<> execute(const QString& statement, const QVariantList& values = {});

private:
    Q_DISABLE_COPY_MOVE(Database)

    Result<> createSchema();

    const QString m_path;
    QSqlDatabase m_connection;
};

/// The current time as an SQL expression, in the form that the service sends dates in.
inline const QString kSqlNow = "(strftime('%Y-%m-%dT%H:%M:%fZ'))";

} // namespace norvi::local
