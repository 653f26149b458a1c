/*
 * Runs the service's SQL on one SQLite connection and returns what it finds as JSON. Every
 * statement passes through `rows`: `row` takes the first object of its array, `execute` drops the
 * array, and `createSchema` sends the schema through `execute`. The constructor only names the
 * file, so `open` has to succeed before anything else is asked. A failure of the driver comes back
 * as an error with SQLite's own code.
 */
#include "local_service/Database.h"

#include "util/Sqlite.h"
#include "util/Uuid.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace norvi::local {

namespace {

constexpr QLatin1StringView kJsonSuffix("_json");

// A commit is written ahead to a log and not waited for on the disk: it outlives a crash of the program, and
// a power loss can take the last commits but leaves the file whole. Waiting for the disk took up to a tenth
// of a second on the serving thread while large uploads were being written.
constexpr auto kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA foreign_keys = ON;
    CREATE TABLE IF NOT EXISTS speech_credentials (
        id INTEGER PRIMARY KEY CHECK (id = 1), deepgram_key TEXT, app_id TEXT, secret_id TEXT, secret_key TEXT);
    CREATE TABLE IF NOT EXISTS accounts (
        id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, invite_code TEXT NOT NULL UNIQUE,
        invited_by TEXT REFERENCES accounts, created_at TEXT DEFAULT {now}, last_login TEXT DEFAULT {now});
    CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts);
    CREATE TABLE IF NOT EXISTS dictations (
        id TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts, app_id TEXT, app_name TEXT,
        text_input_method TEXT, os_type TEXT, model_name TEXT, words_count INTEGER, created_at TEXT DEFAULT {now});
    CREATE INDEX IF NOT EXISTS word_totals ON dictations (account, words_count);
    CREATE TABLE IF NOT EXISTS hot_words (
        account TEXT NOT NULL REFERENCES accounts, text TEXT NOT NULL, weight INTEGER NOT NULL,
        PRIMARY KEY (account, text));
    CREATE TABLE IF NOT EXISTS correction_groups (
        id TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts, type TEXT NOT NULL, os_type TEXT NOT NULL,
        name TEXT NOT NULL, prompt TEXT NOT NULL, apps_json TEXT NOT NULL,
        created_at TEXT DEFAULT {now}, updated_at TEXT DEFAULT {now});
    CREATE TABLE IF NOT EXISTS long_recordings (
        id TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts, audio_duration REAL NOT NULL, status TEXT,
        text TEXT NOT NULL DEFAULT '', words_count INTEGER NOT NULL DEFAULT 0,
        summary TEXT, keypoints_json TEXT, topic TEXT, created_at TEXT DEFAULT {now})
)";

tl::unexpected<Error> sqlFailure(const QSqlError& error)
{
    // The driver gives its code as text; one that is not a number becomes 0.
    return failure(
        {kSqliteErrorDomain, error.nativeErrorCode().toInt(), "The database failed: " + error.text()});
}

Json toJson(const QSqlRecord& record)
{
    Json row = Json::object();
    for (int column = 0; column < record.count(); ++column) {
        if (record.isNull(column))
            continue;
        const QString name = record.fieldName(column);
        const QVariant value = record.value(column);
        // "apps_json" becomes the field "apps". Text that does not parse becomes an empty array,
        // so one bad value does not fail the whole row.
        if (name.endsWith(kJsonSuffix))
            row[name.chopped(kJsonSuffix.size()).toStdString()] =
                parseJson(value.toByteArray()).value_or(Json::array());
        else if (value.typeId() == QMetaType::LongLong)
            row[name.toStdString()] = value.toLongLong();
        else if (value.typeId() == QMetaType::Double)
            row[name.toStdString()] = value.toDouble();
        else
            row[name.toStdString()] = value.toString();
    }
    return row;
}

} // namespace

// Qt registers connections by name, and a second under the same name would replace the first. A
// fresh UUID keeps each Database on its own connection.
Database::Database(QString path)
    : m_path(std::move(path))
    , m_connection(QSqlDatabase::addDatabase("QSQLITE", newUuidText()))
{
    m_connection.setDatabaseName(m_path);
}

Database::~Database()
{
    // Qt wants no QSqlDatabase left that refers to a connection when it is removed. The member is
    // therefore emptied first, and the old value is gone by the end of this line, with only its
    // name kept.
    const QString name = std::exchange(m_connection, {}).connectionName();
    QSqlDatabase::removeDatabase(name);
}

Result<> Database::open()
{
    // The schema is created as part of opening, so a file that cannot take it counts as one that
    // did not open.
    return openSqliteFile(m_path, "The database", [this] { return createSchema(); });
}

// Binds `values` by position, so they must come in the order of the statement's placeholders. A
// statement that yields no rows, such as an insert, gives an empty array.
Result<Json> Database::rows(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(m_connection);
    // Rows are read once from first to last, so Qt need not keep them all in its cache.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return sqlFailure(query.lastError());
    for (const QVariant& value : values) {
        // The driver would take a null QString, which is only an empty text, for NULL.
        const bool isEmptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
        query.addBindValue(isEmptyText ? QVariant("") : value);
    }

    Json rows = Json::array();
    if (query.exec()) {
        while (query.next())
            rows.push_back(toJson(query.record()));
    }
    // Looked at after the loop, because reading a row can fail as well as starting the statement.
    // The rows read until then are dropped, so a caller never takes a part for the whole.
    if (query.lastError().isValid())
        return sqlFailure(query.lastError());
    return rows;
}

Result<Json> Database::row(const QString& statement, const QVariantList& values, const Error& whenNone)
{
    // Reads all matching rows before taking the first, so a statement that can match many should
    // limit itself.
    return rows(statement, values).and_then([&whenNone](const Json& found) -> Result<Json> {
        if (found.empty())
            return failure(whenNone);
        return found.front();
    });
}

Result<> Database::execute(const QString& statement, const QVariantList& values)
{
    return rows(statement, values).map([](const Json&) {});
}

Result<> Database::createSchema()
{
    m_connection.close(); // from a file that has been set aside
    if (!m_connection.open())
        return sqlFailure(m_connection.lastError());

    // The driver runs one statement at a time, hence the split, which allows no semicolon within a
    // statement. This runs at every start: IF NOT EXISTS keeps existing tables and their rows, but
    // also means that a column added to the schema does not reach a table already there.
    for (const QString& statement : QString(kSchema).replace("{now}", kSqlNow).split(';')) {
        if (const Result<> done = execute(statement); !done)
            return done;
    }
    return {};
}

} // namespace norvi::local
