#pragma once

#include "util/Clock.h"

#include <QString>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <optional>
#include <thread>

namespace norvi {

enum class LogLevel { debug, info, warning, error };

/// As a default argument, the place of the call.
struct CallSite {
    CallSite(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
             int line = __builtin_LINE())
        : file(file)
        , function(function)
        , line(line)
    {
    }

    const char* file;
    const char* function;
    int line;
};

/// The diagnostic log: the console, and one private file a month. Any thread may log, and none waits.
///
/// The static functions write to the newest living instance; while there is none, lines are dropped.
class Logger {
public:
    /// With an empty `directory`, lines go to the console alone.
    Logger(QString directory, const Clock& clock, std::FILE* console = stdout);
    ~Logger();

    static void debug(const QString& message, CallSite site = {});
    static void info(const QString& message, CallSite site = {});
    static void warning(const QString& message, CallSite site = {});
    static void error(const QString& message, CallSite site = {});
    /// A bare line for the console, which the file does not get.
    static void print(const QString& line);

    /// Waits until every line so far is written.
    void flush();

private:
    Q_DISABLE_COPY_MOVE(Logger)

    struct Entry {
        std::optional<LogLevel> level;
        QString message;
        CallSite site;
        QDateTime time{};
    };

    static void submit(Entry entry);
    void writeUntilStopped();
    void write(const Entry& entry);
    void appendToFile(const QByteArray& line, QDate today);

    const QString m_directory;
    const Clock& m_clock;
    std::FILE* const m_console;
    Logger* m_previous = nullptr;
    std::deque<Entry> m_queue;
    bool m_stopping = false;
    std::condition_variable m_changed;
    std::thread m_writer;
};

} // namespace norvi
