/*
 * Gives the tests readable failure messages, a wait that keeps the event loop running, and short
 * ways to files, where an unreadable one counts as empty.
 */
#include "support/Testing.h"

#include "util/Files.h"

#include <QDir>
#include <QTest>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

namespace norvi {

void PrintTo(const Error& error, std::ostream* out)
{
    *out << error.toString().toStdString();
}

bool waitUntil(const std::function<bool()>& condition, Duration limit)
{
    return QTest::qWaitFor(condition, int(limit.count()));
}

QString writeHomeFile(const QString& name, const QByteArray& content)
{
    const QString path = QDir::home().filePath(name);
    EXPECT_TRUE(writePrivateFile(path, content));
    return path;
}

QByteArray contentOf(const QString& path)
{
    return readFile(path).value_or(QByteArray());
}

bool isPrivate(const QString& path)
{
    // Asks about reading by group and others: 0600 passes, 0640 doesn't, nor does a missing file.
    return QFile::exists(path) && !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

} // namespace norvi
