/*
 * Checks what the logger writes to its monthly files and to the console, including when the file
 * cannot be written, the clock moves on or two threads log at once. The static logging calls reach
 * the Logger object that the test has made. Lines may be written later than they are logged, so a
 * test flushes before it reads them back.
 */
#include "util/Logger.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Testing.h"

#include <QDir>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace norvi {
namespace {

using testing::Not;

TEST(Logger, WritesOnePrivateFileAMonth)
{
    // One second before the month ends; the two seconds added below lead into February.
    FakeClock clock(QDateTime({2026, 1, 31}, {23, 59, 59}));
    Logger logger(QDir::homePath(), clock);
    const QString january = writeHomeFile("lumora-2026-01.log", "earlier\n");
    const QString february = QDir::home().filePath("lumora-2026-02.log");

    // The place is given by hand to make the whole line predictable: the folder is dropped from
    // the path, and the line break in the text is kept.
    Logger::warning("两行\nof text", {"/some/Place.cpp", "work", 12});
    Logger::print("console only");
    logger.flush();
    clock.advance(2s);
    Logger::info("next month");
    logger.flush();

    EXPECT_EQ(contentOf(january),
              "earlier\nJan 31, 2026 23:59:59 [WARNING] Place.cpp:12 work - 两行\nof text\n");
    EXPECT_THAT(contentOf(february), HasText("[INFO] LoggerTest.cpp:"));
    EXPECT_TRUE(isPrivate(february));

    // The file is removed while the logger is running, so the next line has to create it again.
    QFile::remove(february);
    Logger::error("anew");
    logger.flush();
    EXPECT_THAT(contentOf(february),
                testing::AllOf(HasText("TestBody - anew\n"), Not(HasText("next month"))));
}

TEST(Logger, WhatStandsInThePlaceOfTheFileIsLeftAloneAndTheConsoleStillHasTheLine)
{
    FakeClock clock(QDateTime({2026, 3, 1}, {9, 0}));
    const QString blocked = QDir::home().filePath("lumora-2026-03.log");
    // A folder that is not empty stands where the log file should be, so it can be neither opened
    // for writing nor removed as an empty one.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    // Declared before the logger, so the stream is closed only after the logger is gone.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> console{std::tmpfile(), std::fclose};
    Logger logger(QDir::homePath(), clock, console.get());

    Logger::error("not lost");
    logger.flush();
    std::rewind(console.get());
    std::array<char, 256> line{};
    ASSERT_TRUE(std::fgets(line.data(), int(line.size()), console.get()));
    EXPECT_THAT(QString(line.data()), HasText("[ERROR] LoggerTest.cpp:"));
    EXPECT_THAT(QString(line.data()), HasText(" - not lost\n"));
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
}

TEST(Logger, LeavesOutALineThatTheDiskHasNoRoomFor)
{
    FakeClock clock(QDateTime({2026, 1, 31}, {12, 0}));
    Logger logger(QDir::homePath(), clock);
    const QString file = writeHomeFile("lumora-2026-01.log", "earlier\n");
    Logger::info("short");
    logger.flush();
    const QByteArray before = contentOf(file);

    // The limit on the size of a file cuts a write short, as a full disk does.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Ten bytes of room are less than the time stamp alone, so the write can begin but not finish.
    const rlimit full{.rlim_cur = rlim_t(before.size() + 10), .rlim_max = limit.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    Logger::info("a line far longer than the room that is left");
    Logger::print("and one for the console alone");
    logger.flush();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    // Not even the ten bytes that would fit may stay behind.
    EXPECT_EQ(contentOf(file), before);

    Logger::info("once there is room again");
    logger.flush();
    // The new line follows the old content directly, with no remnant of the one left out.
    EXPECT_TRUE(contentOf(file).sliced(before.size()).startsWith("Jan 31, 2026 12:00:00 [INFO]"));
}

TEST(Logger, ALineBearsTheTimeAtWhichItWasLoggedThoughItIsWrittenLater)
{
    FakeClock clock(QDateTime({2026, 5, 1}, {8, 0}));
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    std::FILE* const console = fdopen(pipeEnds[1], "w");
    std::thread reader;
    {
        // The inner scope destroys the logger before its console stream is closed.
        Logger logger(QDir::homePath(), clock, console);
        // More than the pipe holds: the writer waits for a reader.
        Logger::print(QString(1 << 18, 'x'));
        // Logged behind 262,144 characters that nobody is reading yet, and before the clock goes
        // on to nine.
        Logger::info("logged at eight");
        clock.advance(1h);
        // Has to start before the flush, which would otherwise wait for a writer that is stuck on
        // the full pipe.
        reader = std::thread([end = pipeEnds[0]] {
            std::array<char, 4096> buffer{};
            while (read(end, buffer.data(), buffer.size()) > 0) {
            }
        });
        logger.flush();
    }
    std::fclose(console); // the reader then comes to the end
    // The thread must have ended before the descriptor it reads from is closed.
    reader.join();
    close(pipeEnds[0]);
    EXPECT_THAT(contentOf(QDir::home().filePath("lumora-2026-05.log")),
                HasText("May 1, 2026 08:00:00 [INFO] LoggerTest.cpp:"));
}

TEST(Logger, KeepsEachThreadsLinesWholeAndInOrder)
{
    constexpr int kLines = 200;
    LogCapture log;
    const auto logAs = [](const char* name) {
        for (int line = 0; line < kLines; ++line)
            Logger::print(name + QString::number(line));
    };
    std::thread other(logAs, "a");
    logAs("b");
    other.join();

    QMap<QChar, int> seen;
    // The first character names the thread and the rest is that thread's own count: "b0" must come
    // before "b1", whatever lines of "a" lie between them.
    for (const QString& line : log.text().split('\n', Qt::SkipEmptyParts))
        ASSERT_EQ(line.sliced(1), QString::number(seen[line.front()]++));
    EXPECT_THAT(seen.values(), testing::ElementsAre(kLines, kLines));
}

} // namespace
} // namespace norvi
