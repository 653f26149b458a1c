#include "DictationRig.h"
#include "support/Desktop.h"
#include "support/Testing.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace norvi {
namespace {

constexpr int kDictations = 21;
constexpr int kStarts = 7;
constexpr int kSettlingMs = 3000;

QString procPath(Program& program, const QString& name)
{
    return QString("/proc/%1/%2").arg(program.process().processId()).arg(name);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

/// `kind` is "Pss"; "Pss_Dirty" or "Anonymous" for what depends less on who else maps the same libraries.
double megabytes(Program& program, const QString& kind)
{
    const QString rollup = contentOf(procPath(program, "smaps_rollup"));
    return rollup.section('\n' + kind + ':', 1).section("kB", 0, 0).toDouble() / 1024;
}

Milliseconds processorTime(Program& program)
{
    clockid_t clock{};
    timespec used{};
    EXPECT_EQ(clock_getcpuclockid(pid_t(program.process().processId()), &clock), 0);
    clock_gettime(clock, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

double median(int runs, const std::function<Milliseconds()>& measure)
{
    std::vector<Milliseconds> times(runs);
    std::ranges::generate(times, measure);
    std::ranges::sort(times);
    return times[times.size() / 2].count();
}

void printRow(const char* figure, const char* unit, double value, double floor, double reach)
{
    std::printf("%-42s %7.2f %-2s   floor %6.1f   reach %6.1f   %s\n", figure, value, unit, floor, reach,
                value <= reach ? "met" : "MISSED");
    std::fflush(stdout);
}

/// Until the middle of the bare desktop shows something else.
Milliseconds timeToFirstFrame(const QString& path, const Program::Environment& environment = {})
{
    const auto middle = [screen = QGuiApplication::primaryScreen()] {
        const QPoint centre = screen->geometry().center();
        return screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixel(0, 0);
    };
    QTest::qWait(300); // for the last window to go
    const QRgb bare = middle();
    std::optional<Program> program;
    return timeUntil([&] {
        if (!program)
            program.emplace(path, QStringList(), environment);
        const QRgb shown = middle();
        return shown != bare && shown != qRgb(0, 0, 0); // a window is black until it is drawn
    });
}

TEST(Dictation, Figures)
{
    const QString emptyProgram = sourcePath("build/bin/empty-quick");
    DictationRig rig;
    for (const bool isAccessible : {true, false}) {
        const TargetField field(TargetField::Kind::gtk, {.isAccessible = isAccessible});
        const double toText = median(kDictations, [&] { return rig.dictateInto(field).toText; });
        if (isAccessible) {
            // Often beneath its floor: as the stream resumes, the sound server hands over at once the 20 ms
            // that it already holds, and so the first chunk is whole 20 ms after the press.
            printRow("key down to first audio at the server", "ms",
                     median(kDictations, [&] { return rig.dictateInto(field).toFirstAudio; }), 40, 40 * 1.5);
            printRow("key up to text in a GTK field", "ms", toText, 80, 80 * 1.2);
        } else {
            printRow("key up to text by paste", "ms", toText, 130, 130 * 1.2);
        }
    }

    double emptyMemory = 0;
    rig.norvi().restart([&] {
        const double floor = median(kStarts, [&] { return timeToFirstFrame(emptyProgram); });
        const double start = median(kStarts, [&] {
            return timeToFirstFrame(sourcePath("build/bin/norvi"), rig.norvi().environment());
        });
        printRow("start to first frame", "ms", start, floor, floor * 3);

        Program empty(emptyProgram);
        EXPECT_TRUE(desktop::waitForWindow("Empty"));
        QTest::qWait(kSettlingMs);
        emptyMemory = megabytes(empty, "Pss");
    });
    Program& norvi = rig.norvi().program();
    QTest::qWait(kSettlingMs);
    printRow("memory (PSS) with the main window open", "MB", megabytes(norvi, "Pss"), emptyMemory, 100);

    outputOf("xdotool", {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "alt+F4"});
    ASSERT_TRUE(waitUntil([] { return desktop::findWindow("Norvi").isEmpty(); }));
    QTest::qWait(kSettlingMs);
    constexpr Duration kIdleTime = 10s;
    const Milliseconds before = processorTime(norvi);
    QTest::qWait(int(kIdleTime.count()));
    printRow("CPU while idle, window closed", "%", (processorTime(norvi) - before) / kIdleTime * 100, 0, 0.2);
}

/// The slope of the least-squares line through the points, in the units of y for each unit of x.
double slopeOf(const std::vector<std::pair<double, double>>& points)
{
    double meanX = 0;
    double meanY = 0;
    for (const auto& [x, y] : points) {
        meanX += x / double(points.size());
        meanY += y / double(points.size());
    }
    double covariance = 0;
    double variance = 0;
    for (const auto& [x, y] : points) {
        covariance += (x - meanX) * (y - meanY);
        variance += (x - meanX) * (x - meanX);
    }
    return covariance / variance;
}

TEST(Dictation, Soak)
{
    constexpr int kWarmUp = 100;
    constexpr int kDictations = 1000;
    constexpr int kSampleEvery = 25;
    constexpr double kReachKilobytes = 0.5;
    struct Usage {
        double memory;
        qsizetype threads;
        qsizetype descriptors;
    };

    DictationRig rig;
    Program& norvi = rig.norvi().program();
    const TargetField field;
    int done = 0;
    const auto usageAfter = [&](int dictations) {
        for (; done < dictations && !HasFailure(); ++done)
            rig.dictateInto(field);
        QTest::qWait(kSettlingMs / 3);
        return Usage{megabytes(norvi, "Pss_Dirty"), entriesOf(procPath(norvi, "task")).size(),
                     entriesOf(procPath(norvi, "fd")).size()};
    };
    const auto print = [&](const Usage& usage) {
        std::printf(
            "after %4d dictations: PSS %.1f MB, %.1f MB of it written, %lld threads, %lld descriptors\n",
            done, megabytes(norvi, "Pss"), usage.memory, usage.threads, usage.descriptors);
        std::fflush(stdout);
    };

    const Usage warm = usageAfter(kWarmUp);
    print(warm);
    std::vector<std::pair<double, double>> memory{{done, warm.memory * 1024}};
    Usage last = warm;
    while (done < kDictations && !HasFailure()) {
        last = usageAfter(done + kSampleEvery);
        memory.emplace_back(done, last.memory * 1024);
        if (done % 100 == 0)
            print(last);
    }
    const double growth = slopeOf(memory);
    std::printf("growth: %.2f KB per dictation\n", growth);
    EXPECT_LT(growth, kReachKilobytes);
    EXPECT_LE(last.threads, warm.threads);
    EXPECT_LE(last.descriptors, warm.descriptors);
}

} // namespace
} // namespace norvi
