/*
 * Starts and ends the built program and checks what that leaves behind: stored defaults, a log, a
 * reopened window, a local service and an exit code. processRunning finds the norvi process
 * belonging to a started Program, and that process is the one to signal or to look up under /proc.
 * Several tests run two instances, where the order of start, wait and check decides what is
 * proved.
 */
#include "config/Settings.h"
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "util/Files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>

namespace norvi {
namespace {

TEST(Launch, AFirstStartWritesTheDefaultsAndTheLogAndQuitsCleanly)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi")) << norvi.output().toStdString();
    EXPECT_EQ(norvi.terminate(), 0);

    // Read after the program has ended, so these are the values that it left on disk.
    const Settings settings;
    for (const TextSetting& setting : kStartupDefaults)
        EXPECT_EQ(settings.stored(setting), setting.fallback) << setting.key;
    // The quoted parts of the format are literal and the rest is the date, so the log of March
    // 2030 is lumora-2030-03.log.
    const QString log = documentsDirectory() + QDate::currentDate().toString("'/lumora-'yyyy-MM'.log'");
    EXPECT_THAT(contentOf(log), HasText("init app..."));
}

TEST(Launch, ASecondStartReopensTheClosedWindowOfTheFirst)
{
    writeHomeFile(".config/lumora/settings.json", R"({"OnboardingCompleted": true})");
    Program first(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    // Closed by the window manager's own request, as its title bar's button sends it. An alt+F4 right after
    // the window was activated was now and then lost before it reached the window manager.
    outputOf("wmctrl", {"-i", "-c", desktop::findWindow("Norvi")});
    // The window has to be gone first, or finding it after the second start would prove nothing.
    ASSERT_TRUE(waitUntil([] { return desktop::findWindow("Norvi").isEmpty(); }));

    // The second process ends at once with 0, and the window that comes back belongs to the first,
    // which must still run.
    EXPECT_EQ(Program(programPath("norvi")).wait(), 0);
    EXPECT_TRUE(desktop::waitForWindow("Norvi"));
    EXPECT_TRUE(first.isRunning());
}

TEST(Launch, AKilledInstanceDoesNotBlockTheNext)
{
    Program killed(programPath("norvi"));
    ASSERT_TRUE(killed.waitForOutput("init app..."));
    // SIGKILL cannot be handled, so the process gets no chance to tidy up after itself. That is
    // the state the next start must cope with.
    kill(pid_t(processRunning(killed, "norvi")), SIGKILL);
    // The next start may come only after the end of this one. The exit code is of no interest
    // after a kill.
    killed.wait();

    EXPECT_TRUE(Program(programPath("norvi")).waitForOutput("init app..."));
}

TEST(Launch, WithoutACloudServiceItRunsBehindALocalServiceOfItsOwnThatEndsWithIt)
{
    Program first(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    static const QRegularExpression listening("norvi-local is listening on (\\S+)");
    // Without a match the capture is empty, which the assertion below catches before the address
    // is used.
    const QString origin = listening.match(first.output()).captured(1);
    ASSERT_FALSE(origin.isEmpty()) << first.output().toStdString();
    const qint64 norvi = processRunning(first, "norvi");
    // This file holds the environment with which the process was started, so the address was set
    // before norvi began. Its entries end in a null byte, and including that byte compares the
    // whole value: port 4100 would otherwise also match 41001.
    EXPECT_THAT(contentOf(QString("/proc/%1/environ").arg(norvi)),
                HasText(QByteArray("NORVI_CLOUD_URL=") + origin.toUtf8() + '\0'));

    Program second(programPath("norvi"));
    EXPECT_EQ(second.wait(), 0);
    // A start that only hands over to the first instance must not bring up a service of its own.
    EXPECT_THAT(second.output(), testing::Not(HasText("norvi-local")));

    // Norvi quits by itself, as by its menu's "Quit", and its service goes with it.
    kill(pid_t(norvi), SIGTERM);
    EXPECT_EQ(first.wait(), 0);
    QTcpSocket probe;
    probe.connectToHost(QUrl(origin).host(), quint16(QUrl(origin).port()));
    // A refused connection and a full second without an answer both count as a service that has
    // ended.
    EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST(Launch, WithoutALocalServiceBesideItItSaysSoAndRunsAlone)
{
    // A copy of the program, in a folder where no norvi-local lies beside it.
    const QTemporaryDir folder;
    const QString program = folder.filePath("norvi");
    ASSERT_TRUE(QFile::copy(programPath("norvi"), program));
    Program norvi(program);
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    EXPECT_THAT(norvi.output(), HasText("Could not start norvi-local: "));
    EXPECT_EQ(norvi.terminate(), 0);
}

TEST(Launch, WithoutADisplayItSaysSo)
{
    Program norvi(programPath("norvi"), {}, {{"DISPLAY", ""}});
    EXPECT_EQ(norvi.wait(), 1);
    EXPECT_THAT(norvi.output(), HasText("needs an X11 display"));
}

} // namespace
} // namespace norvi
