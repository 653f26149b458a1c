#include "util/Logger.h"

#include "util/Files.h"

#include <QFile>
#include <QLocale>

#include <array>
#include <mutex>
#include <utility>

namespace norvi {

namespace {

constexpr std::array kLevelNames{"DEBUG", "INFO", "WARNING", "ERROR"};

std::mutex mutex; // guards `current` and every instance's queue
Logger* current = nullptr;

QString describe(LogLevel level, const CallSite& site, const QDateTime& time)
{
    return QString("%1 [%2] %3:%4 %5 - ")
        .arg(QLocale::system().toString(time, u"MMM d, yyyy HH:mm:ss"), kLevelNames[size_t(level)],
             QString(site.file).section('/', -1), QString::number(site.line), site.function);
}

} // namespace

Logger::Logger(QString directory, const Clock& clock, std::FILE* console)
    : m_directory(std::move(directory))
    , m_clock(clock)
    , m_console(console)
    , m_writer([this] { writeUntilStopped(); })
{
    const std::scoped_lock lock(mutex);
    m_previous = std::exchange(current, this);
}

Logger::~Logger()
{
    {
        const std::scoped_lock lock(mutex);
        current = m_previous;
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void Logger::debug(const QString& message, CallSite site)
{
    submit({LogLevel::debug, message, site});
}

void Logger::info(const QString& message, CallSite site)
{
    submit({LogLevel::info, message, site});
}

void Logger::warning(const QString& message, CallSite site)
{
    submit({LogLevel::warning, message, site});
}

void Logger::error(const QString& message, CallSite site)
{
    submit({LogLevel::error, message, site});
}

void Logger::print(const QString& line)
{
    submit({std::nullopt, line, {}});
}

void Logger::flush()
{
    std::unique_lock lock(mutex);
    m_changed.wait(lock, [this] { return m_queue.empty(); });
}

void Logger::submit(Entry entry)
{
    const std::scoped_lock lock(mutex);
    if (!current)
        return;
    // Now, rather than when the writer comes to it: a slow disk may hold up the lines after it.
    entry.time = current->m_clock.dateTime();
    current->m_queue.push_back(std::move(entry));
    current->m_changed.notify_all();
}

void Logger::writeUntilStopped()
{
    std::unique_lock lock(mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        // The entry stays queued while it is written, so that flush() waits for it.
        const Entry& entry = m_queue.front();
        lock.unlock();
        write(entry);
        lock.lock();
        m_queue.pop_front();
        m_changed.notify_all();
    }
}

void Logger::write(const Entry& entry)
{
    const QString heading = entry.level ? describe(*entry.level, entry.site, entry.time) : QString();
    const QByteArray line = (heading + entry.message).toUtf8() + '\n';

    std::fwrite(line.constData(), 1, size_t(line.size()), m_console);
    std::fflush(m_console);
    if (entry.level && !m_directory.isEmpty())
        appendToFile(line, entry.time.date());
}

void Logger::appendToFile(const QByteArray& line, QDate today)
{
    QFile file(m_directory + "/lumora-" + today.toString(u"yyyy-MM") + ".log");
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered, kPrivateFile))
        return;
    // A line cut short by a full disk would run into the next one.
    const qint64 end = file.size();
    if (file.write(line) != line.size())
        file.resize(end);
}

} // namespace norvi
