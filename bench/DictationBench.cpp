#include "DictationRig.h"
#include "Measures.h"
#include "asr/StreamingRecognizer.h"
#include "support/Desktop.h"
#include "support/Testing.h"
#include "textinput/ClipboardTool.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace norvi {
namespace {

constexpr int kDictations = 21;
constexpr int kStarts = 9;
constexpr int kSettlingMs = 3000;
/// Norvi's own memory, and the 40 MB that norvi-local may hold at rest.
constexpr double kPairAtRestMegabytes = 30 + 40;

struct LongDictations {
    Duration length;
    int count;
};
constexpr std::array kLongDictations{LongDictations{1s, 5}, LongDictations{10s, 3}, LongDictations{60s, 3}};
constexpr double kKeptMemory = 1; // MB, after the dictations of one length

QString procPath(Program& program, const QString& name)
{
    return QString("/proc/%1/%2").arg(program.process().processId()).arg(name);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

double megabytes(Program& program, const QString& kind)
{
    return memoryOf(program.process().processId(), kind);
}

Milliseconds processorTime(Program& program)
{
    clockid_t clock{};
    timespec used{};
    EXPECT_EQ(clock_getcpuclockid(pid_t(program.process().processId()), &clock), 0);
    clock_gettime(clock, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

using norvi::median;

double median(int runs, const std::function<Milliseconds()>& measure)
{
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return measure().count(); });
    return median(times);
}

/// The figures, printed as they come. Those beyond their reach fail the run once all are measured, since a
/// failure also stops the dictations that follow it.
class Table {
public:
    ~Table() { EXPECT_THAT(m_missed, testing::IsEmpty()) << "figures beyond their reach"; }

    /// `reach` is a multiple of the floor.
    void add(const QByteArray& figure, const char* unit, double value, double floor, double reach)
    {
        print(figure, value <= floor * reach,
              QString::asprintf("%8.2f %-2s   floor %8.2f   ratio %5.3f   reach %5.2f", value, unit, floor,
                                value / floor, reach));
    }

    /// For a figure whose floor is nothing at all.
    void addAbsolute(const QByteArray& figure, const char* unit, double value, double reach)
    {
        print(
            figure, value <= reach,
            QString::asprintf("%8.2f %-2s   floor %8.2f   %11s   reach %5.2f", value, unit, 0.0, "", reach));
    }

private:
    void print(const QByteArray& figure, bool isMet, const QString& figures)
    {
        std::printf("%-44s %s   %s\n", figure.constData(), qPrintable(figures), isMet ? "met" : "MISSED");
        std::fflush(stdout);
        if (!isMet)
            m_missed.push_back(figure.toStdString());
    }

    std::vector<std::string> m_missed;
};

Milliseconds asMilliseconds(Duration duration)
{
    return duration;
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

/// Short presses into a field on the accessibility bus, each followed by a resumption of the bare stream
/// while Norvi's own is paused, so that both see the same load.
void measureShortDictations(DictationRig& rig, Table& table)
{
    const TargetField field(TargetField::Kind::gtk);
    SoundServerFloor soundServer;
    std::vector<double> toFirstAudio;
    std::vector<double> toText;
    std::vector<double> firstBuffer;
    std::vector<double> firstBufferLength;
    std::vector<double> firstChunk;
    for (int index = 0; index < kDictations && !testing::Test::HasFailure(); ++index) {
        const DictationRig::Timing timing = rig.dictateInto(field);
        toFirstAudio.push_back(timing.toFirstAudio.count());
        toText.push_back(timing.toText.count());
        const SoundServerFloor::Resumption resumption = soundServer.resume();
        firstBuffer.push_back(resumption.toFirstBuffer.count());
        firstBufferLength.push_back(resumption.firstBufferLength.count());
        firstChunk.push_back(resumption.toFirstChunk.count());
    }
    // A chunk is the least that Norvi sends, and so its floor is the first whole chunk, not the first buffer.
    std::printf("(the sound server's first buffer: %.2f ms of audio, after %.2f ms)\n",
                median(firstBufferLength), median(firstBuffer));
    table.add("key down to first audio at the server", "ms", median(toFirstAudio), median(firstChunk), 1.3);
    table.add("key up to text in a GTK field", "ms", median(toText),
              asMilliseconds(StreamingRecognizer::kCaptureTail).count(), 1.06);
}

/// Held for a while, with partial texts all along. The text arrives as soon after the release as after a
/// short press, and what the dictation took, Norvi gives back.
void measureLongDictations(DictationRig& rig, Table& table)
{
    TargetField field(TargetField::Kind::gtk);
    Program& norvi = rig.norvi().program();
    for (const auto& [length, count] : kLongDictations) {
        std::vector<double> toText;
        QTest::qWait(kSettlingMs);
        const double before = megabytes(norvi, "Anonymous");
        double grown = 0;
        for (int index = 0; index < count && !testing::Test::HasFailure(); ++index) {
            // Emptied first: a field that holds the texts of the dictations before takes longer to show
            // another, however long the utterance.
            field.clear();
            toText.push_back(rig.dictateInto(field, length).toText.count());
            QTest::qWait(kSettlingMs);
            grown = std::max(grown, megabytes(norvi, "Anonymous") - before);
        }
        const QByteArray seconds = QByteArray::number(std::chrono::duration<double>(length).count());
        table.add("key up to text after " + seconds + " s of speech", "ms", median(toText),
                  asMilliseconds(StreamingRecognizer::kCaptureTail).count(), 1.06);
        table.addAbsolute("memory kept after " + seconds + " s dictations", "MB", grown, kKeptMemory);
    }
}

TEST(Dictation, Figures)
{
    const QString emptyProgram = sourcePath("build/bin/empty-quick");
    Table table;
    DictationRig rig;
    measureShortDictations(rig, table);
    measureLongDictations(rig, table);
    {
        const TargetField field(TargetField::Kind::gtk, {.isAccessible = false});
        const Milliseconds floor = StreamingRecognizer::kCaptureTail + ClipboardTool::kSettlingPause;
        table.add("key up to text by paste", "ms",
                  median(kDictations, [&] { return rig.dictateInto(field).toText; }), floor.count(), 1.04);
    }

    double emptyMemory = 0;
    rig.norvi().restart([&] {
        // In turns, so that a change in the machine's load falls on both alike.
        std::vector<double> floors;
        std::vector<double> starts;
        for (int index = 0; index < kStarts && !testing::Test::HasFailure(); ++index) {
            floors.push_back(timeToFirstFrame(emptyProgram).count());
            starts.push_back(
                timeToFirstFrame(sourcePath("build/bin/norvi"), rig.norvi().environment()).count());
        }
        table.add("start to first frame", "ms", median(starts), median(floors), 2.0);

        Program empty(emptyProgram);
        EXPECT_TRUE(desktop::waitForWindow("Empty"));
        QTest::qWait(kSettlingMs);
        emptyMemory = megabytes(empty, "Pss");
    });
    Program& norvi = rig.norvi().program();
    QTest::qWait(kSettlingMs);
    table.add("memory (PSS) with the main window open", "MB", megabytes(norvi, "Pss"), emptyMemory, 2.0);

    outputOf("xdotool", {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "alt+F4"});
    ASSERT_TRUE(waitUntil([] { return desktop::findWindow("Norvi").isEmpty(); }));
    QTest::qWait(kSettlingMs);
    constexpr Duration kIdleTime = 10s;
    const Milliseconds before = processorTime(norvi);
    QTest::qWait(int(kIdleTime.count()));
    table.addAbsolute("CPU while idle, window closed", "%", (processorTime(norvi) - before) / kIdleTime * 100,
                      0.2);

    // As the installed program runs: beside a norvi-local of its own, which has not been spoken to yet.
    const QTemporaryDir data;
    Program service(sourcePath("build/bin/norvi-local"), {"--data", data.path()});
    EXPECT_TRUE(service.waitForOutput("is listening"));
    QTest::qWait(kSettlingMs);
    table.addAbsolute("memory (PSS) of Norvi and norvi-local at rest", "MB",
                      megabytes(norvi, "Pss") + megabytes(service, "Pss"), kPairAtRestMegabytes);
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
        for (; done < dictations && !testing::Test::HasFailure(); ++done)
            rig.dictateInto(field);
        QTest::qWait(kSettlingMs / 3);
        // What Norvi has written into memory of its own and shared memory. Not "Pss_Dirty": that also counts
        // the pages of a freshly built program that the kernel has yet to write back, which then fall away.
        return Usage{megabytes(norvi, "Pss_Anon") + megabytes(norvi, "Pss_Shmem"),
                     entriesOf(procPath(norvi, "task")).size(), entriesOf(procPath(norvi, "fd")).size()};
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
