#include "LocalServiceProcess.h"
#include "Measures.h"
#include "Speech.h"
#include "local_service/speech/Recognizer.h"
#include "local_service/speech/SpeechEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>

// The release norvi-local beside this program, dictated to over its Deepgram protocol as Norvi does: audio in
// 40 ms chunks as the microphone gives it, then CloseStream at the key-up, and the text is there with the
// Metadata that follows the last result. Each figure is a median; a figure that misses its goal fails the
// run.

namespace norvi::local {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto kChunkLength = 40ms;
constexpr qsizetype kChunkSize = kChunkLength.count() * kBytesPerMillisecond;
constexpr auto kRestMargin = 3s;
/// As many as one key may hold at once.
constexpr int kBurstStreams = local::SpeechEndpoint::kMaxStreamsPerKey;
constexpr auto kBurstSpeech = 8s;

constexpr double kKeyUpGoal = 150;        // ms, for every length
constexpr double kAfterRestGoal = 250;    // ms, for the first dictation once the models are gone
constexpr double kRestingMemoryGoal = 40; // MB
constexpr double kBurstReturnGoal = 1.2;  // of what it held before the burst

bool hasMissedAGoal = false;

void checkGoal(benchmark::State& state, double figure, double goal, const char* what)
{
    if (figure <= goal)
        return;
    hasMissedAGoal = true;
    state.SetLabel(QString("MISSED: %1 is %2, the goal %3").arg(what).arg(figure).arg(goal).toStdString());
}

/// The program, started once for the whole run.
class Service {
public:
    static Service& instance()
    {
        static Service service;
        return service;
    }

    bool isRunning() const { return m_process.isRunning(); }
    QUrl url() const { return m_process.url(); }
    QByteArray key() const { return m_process.variable("NORVI_DEEPGRAM_API_KEY").toUtf8(); }

    /// In megabytes: "Pss" shares what it maps with the others that map it, this bench among them; "Rss"
    /// counts it all, as if it were alone.
    double memory(const char* kind = "Pss") const { return m_process.memory(kind); }

    /// Until the recogniser has had its rest and let its models go.
    void rest() const
    {
        QEventLoop loop;
        QTimer::singleShot(Recognizer::kRestPeriod + kRestMargin, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    Service() = default;

    LocalServiceProcess m_process;
};

/// One dictation. Timed from the key-up, which is when CloseStream goes.
class Dictation {
public:
    /// In real time, or all at once when `isRealTime` is false.
    Dictation(QByteArray audio, bool isRealTime)
        : m_audio(std::move(audio))
        , m_isRealTime(isRealTime)
    {
        const Service& service = Service::instance();
        QNetworkRequest request(service.url().toString()
                                + "/v1/listen?encoding=linear16&sample_rate=16000&interim_results=true");
        request.setRawHeader("Authorization", "Token " + service.key());

        m_microphone.setTimerType(Qt::PreciseTimer);
        m_microphone.callOnTimeout([this] { speak(); });
        QObject::connect(&m_socket, &QWebSocket::connected, [this] {
            m_sinceOpen.start();
            if (m_isRealTime)
                m_microphone.start(kChunkLength);
            else
                speak();
        });
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            const QString transcript = message["channel"]["alternatives"][0]["transcript"].toString();
            if (message["type"] == "Results" && message["is_final"].toBool() && !transcript.isEmpty()) {
                m_text += transcript + ' ';
                if (m_keyUp)
                    m_lastFinal = m_sinceOpen.nsecsElapsed();
            }
            if (message["type"] == "Metadata" && m_keyUp)
                m_end = m_sinceOpen.nsecsElapsed();
        });
        m_socket.open(request);
    }

    bool isDone() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    /// Whether it was heard, and the end came.
    bool isWhole() const { return m_end && m_text.contains(' '); }
    /// From the key-up to the Metadata, when the client has the whole text.
    Milliseconds toText() const { return std::chrono::nanoseconds(m_end - m_keyUp); }
    /// From the key-up to the last final result, if one came after it.
    Milliseconds toFinal() const
    {
        return std::chrono::nanoseconds(m_lastFinal ? m_lastFinal - m_keyUp : m_end - m_keyUp);
    }

private:
    void speak()
    {
        // What the microphone has given by now, so that a late tick does not slow the audio down.
        const qsizetype due =
            m_isRealTime ? m_sinceOpen.elapsed() / kChunkLength.count() + 1 : m_audio.size();
        for (; m_sent < m_audio.size() && m_sent / kChunkSize < due; m_sent += kChunkSize)
            m_socket.sendBinaryMessage(m_audio.mid(m_sent, kChunkSize));
        if (m_sent < m_audio.size())
            return;
        m_microphone.stop();
        m_socket.sendTextMessage(R"({"type": "CloseStream"})");
        m_keyUp = m_sinceOpen.nsecsElapsed();
    }

    const QByteArray m_audio;
    const bool m_isRealTime;
    QWebSocket m_socket;
    QTimer m_microphone;
    QElapsedTimer m_sinceOpen;
    qsizetype m_sent = 0;
    qint64 m_keyUp = 0;
    qint64 m_lastFinal = 0;
    qint64 m_end = 0;
    QString m_text;
};

/// Runs the dictations side by side to their ends. False if one was lost.
bool dictate(const std::vector<std::unique_ptr<Dictation>>& dictations)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer patience;
    patience.start();
    poll.callOnTimeout([&] {
        if (std::ranges::all_of(dictations, &Dictation::isDone) || patience.elapsed() > 600'000)
            loop.quit();
    });
    poll.start(1ms);
    loop.exec();
    return std::ranges::all_of(dictations, &Dictation::isWhole);
}

std::unique_ptr<Dictation> dictateOnce(Duration length)
{
    std::vector<std::unique_ptr<Dictation>> one;
    one.push_back(std::make_unique<Dictation>(speech(length), true));
    return dictate(one) ? std::move(one.front()) : nullptr;
}

bool isReady(benchmark::State& state)
{
    if (Service::instance().isRunning() && !speech(1s).isEmpty())
        return true;
    state.SkipWithError("norvi-local or flite did not start");
    return false;
}

/// The models are loaded, as in the middle of a session of dictation.
void keyUpToText(benchmark::State& state)
{
    const Duration length = state.range(0) * 1s;
    if (!isReady(state) || !dictateOnce(1s))
        return state.SkipWithError("a dictation was lost");
    std::vector<double> toText;
    std::vector<double> toFinal;
    for ([[maybe_unused]] const auto iteration : state) {
        const std::unique_ptr<Dictation> dictation = dictateOnce(length);
        if (!dictation)
            return state.SkipWithError("a dictation was lost");
        toText.push_back(dictation->toText().count());
        toFinal.push_back(dictation->toFinal().count());
        state.SetIterationTime(dictation->toText().count() / 1000);
    }
    state.counters["text_ms"] = median(toText);
    state.counters["final_ms"] = median(toFinal);
    state.counters["worst_ms"] = std::ranges::max(toText);
    checkGoal(state, median(toText), kKeyUpGoal, "the median from the key-up to the text");
}

/// The first dictation once the service has rested: it loads the models while the user speaks.
void firstDictationAfterRest(benchmark::State& state)
{
    if (!isReady(state))
        return;
    std::vector<double> toText;
    std::vector<double> atRest;
    for ([[maybe_unused]] const auto iteration : state) {
        Service::instance().rest();
        atRest.push_back(Service::instance().memory("Rss"));
        const std::unique_ptr<Dictation> dictation = dictateOnce(state.range(0) * 1s);
        if (!dictation)
            return state.SkipWithError("a dictation was lost");
        toText.push_back(dictation->toText().count());
        state.SetIterationTime(dictation->toText().count() / 1000);
    }
    state.counters["text_ms"] = median(toText);
    state.counters["rest_rss_MB"] = median(atRest);
    checkGoal(state, median(toText), kAfterRestGoal, "the median from the key-up to the text after a rest");
    checkGoal(state, median(atRest), kRestingMemoryGoal, "the memory at rest");
}

/// Rounds of as many streams at once as a key may hold, sent as fast as they can be taken. What it holds once
/// each round is over, against what it held before the first, with the models loaded.
void memoryAfterBursts(benchmark::State& state)
{
    if (!isReady(state) || !dictateOnce(1s))
        return state.SkipWithError("a dictation was lost");
    const double before = Service::instance().memory();
    double during = 0;
    double after = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        std::vector<std::unique_ptr<Dictation>> burst;
        for (int stream = 0; stream < kBurstStreams; ++stream)
            burst.push_back(std::make_unique<Dictation>(speech(kBurstSpeech), false));
        QTimer sample;
        sample.callOnTimeout([&] { during = std::max(during, Service::instance().memory()); });
        sample.start(100ms);
        if (!dictate(burst))
            return state.SkipWithError("a dictation was lost");
        sample.stop();
        // The streams have ended; what follows them is one ordinary dictation.
        if (!dictateOnce(1s))
            return state.SkipWithError("a dictation was lost");
        after = std::max(after, Service::instance().memory());
    }
    Service::instance().rest();
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = during;
    state.counters["after_MB"] = after;
    state.counters["rest_MB"] = Service::instance().memory();
    state.counters["rest_rss_MB"] = Service::instance().memory("Rss");
    checkGoal(state, after / before, kBurstReturnGoal, "the memory after a burst, against before it");
}

/// Fresh, before any stream.
void memoryAtStart(benchmark::State& state)
{
    if (!isReady(state))
        return;
    for ([[maybe_unused]] const auto iteration : state) {
        QEventLoop loop;
        QTimer::singleShot(kRestMargin, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["MB"] = Service::instance().memory();
    state.counters["rss_MB"] = Service::instance().memory("Rss");
    checkGoal(state, Service::instance().memory("Rss"), kRestingMemoryGoal, "the memory at start");
}

BENCHMARK(memoryAtStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstDictationAfterRest)
    ->ArgName("seconds")
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(keyUpToText)
    ->ArgName("seconds")
    ->Args({1})
    ->Args({10})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(keyUpToText)
    ->ArgName("seconds")
    ->Arg(60)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memoryAfterBursts)->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace norvi::local

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return norvi::local::hasMissedAGoal ? 1 : 0;
}
