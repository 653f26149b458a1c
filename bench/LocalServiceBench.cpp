#include "LocalServiceProcess.h"
#include "Measures.h"
#include "Speech.h"
#include "local_service/speech/Recognizer.h"
#include "local_service/speech/SpeechEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QtEndian>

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

constexpr qint64 kLargeUploadSize = 127 << 20;
constexpr qint64 kSmallUploadSize = 8 << 20;
constexpr qint64 kSlowUploadSize = 128 << 20;
/// Slower than the service allows a body to arrive, but never pausing long.
constexpr qint64 kSlowBytesPerSecond = 64 << 10;
constexpr qint64 kStrangerBytesPerSecond = 1 << 10;
constexpr auto kGoodClientInterval = 10ms;
constexpr auto kMemorySampleInterval = 100ms;
constexpr auto kFloodPatience = 10min;
constexpr QByteArrayView kBoundary = "norvi-bench-boundary";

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
    /// Signed in once, by the code that the service prints.
    QByteArray token();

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
    QByteArray m_token;
};

/// A request on a connection of its own, written by hand, so that its body can go as slowly as a flood
/// needs. Its time runs from the connection to the head of the reply.
class RawRequest {
public:
    /// `body` goes as fast as the service takes it, or `bytesPerSecond` of it each second.
    RawRequest(const QByteArray& head, QByteArray body = {}, qint64 bytesPerSecond = 0)
        : m_body(std::move(body))
        , m_bytesPerSecond(bytesPerSecond)
    {
        const QUrl url = Service::instance().url();
        QObject::connect(&m_socket, &QTcpSocket::connected, [this, head, url] {
            m_socket.write(QByteArray(head).replace("HOST", url.authority().toUtf8()));
            if (m_bytesPerSecond > 0)
                m_trickle.start(1s);
            sendMore();
        });
        QObject::connect(&m_socket, &QTcpSocket::bytesWritten, [this] { sendMore(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            m_reply += m_socket.readAll();
            if (m_elapsed == 0 && m_reply.contains("\r\n\r\n")) {
                m_elapsed = m_since.nsecsElapsed();
                m_trickle.stop();
            }
        });
        m_trickle.callOnTimeout([this] {
            m_allowed += m_bytesPerSecond;
            sendMore();
        });
        m_since.start();
        m_socket.connectToHost(url.host(), quint16(url.port()));
    }

    bool isAnswered() const
    {
        return m_elapsed != 0 || m_socket.state() == QAbstractSocket::UnconnectedState;
    }
    int status() const { return m_reply.split(' ').value(1).toInt(); }
    QByteArray reply() const { return m_reply; }
    Milliseconds elapsed() const { return std::chrono::nanoseconds(m_elapsed); }

private:
    void sendMore()
    {
        // A few megabytes ahead of what the service has taken, so that the socket's buffer never holds a
        // second copy of the body.
        const qsizetype limit = m_bytesPerSecond > 0 ? std::min(m_allowed, m_body.size()) : m_body.size();
        while (m_sent < limit && m_socket.bytesToWrite() < (4 << 20) && m_elapsed == 0) {
            const qsizetype size = std::min<qsizetype>(limit - m_sent, 1 << 20);
            m_socket.write(m_body.constData() + m_sent, size);
            m_sent += size;
        }
    }

    const QByteArray m_body;
    const qint64 m_bytesPerSecond;
    QTcpSocket m_socket;
    QTimer m_trickle;
    QElapsedTimer m_since;
    qsizetype m_sent = 0;
    qsizetype m_allowed = 0;
    qint64 m_elapsed = 0;
    QByteArray m_reply;
};

QByteArray requestHead(const QByteArray& method, const QByteArray& path, const QByteArray& fields,
                       qint64 bodySize)
{
    return method + ' ' + path + " HTTP/1.1\r\nHost: HOST\r\n" + fields
           + "Content-Length: " + QByteArray::number(bodySize) + "\r\n\r\n";
}

/// Until `isOver` holds, or the flood has gone on too long. False then.
bool runUntil(const std::function<bool()>& isOver)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer patience;
    patience.start();
    poll.callOnTimeout([&] {
        if (isOver() || patience.elapsed() > Duration(kFloodPatience).count())
            loop.quit();
    });
    poll.start(1ms);
    loop.exec();
    return isOver();
}

QByteArray Service::token()
{
    if (!m_token.isEmpty())
        return m_token;
    const QByteArray email = R"({"email":"bench@example.com"})";
    RawRequest ask(requestHead("POST", "/auth/email/code", "Content-Type: application/json\r\n", email.size())
                   + email);
    runUntil([&] { return ask.isAnswered(); });
    static const QRegularExpression line(R"(Sign-in code for \S+: (\d+)\n)");
    QRegularExpressionMatch match;
    runUntil([&] { return QString::fromUtf8(m_process.output()).lastIndexOf(line, &match) >= 0; });
    const QByteArray signIn = R"({"email":"bench@example.com","code":")" + match.captured(1).toUtf8() + "\"}";
    RawRequest login(
        requestHead("POST", "/auth/login/email", "Content-Type: application/json\r\n", signIn.size())
        + signIn);
    runUntil([&] { return login.isAnswered(); });
    const QByteArray answer = login.reply();
    const QJsonObject reply = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    m_token = reply["data"]["token"].toString().toUtf8();
    return m_token;
}

/// A long recording's upload: a WAV file of silence, of `size` in all, in a form.
QByteArray uploadBody(qint64 size)
{
    const QByteArray start = "--" + kBoundary.toByteArray()
                             + "\r\nContent-Disposition: form-data; name=\"qvice_type\"\r\n\r\n16k_en\r\n--"
                             + kBoundary.toByteArray()
                             + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.wav\"\r\n"
                               "Content-Type: audio/wav\r\n\r\n";
    const QByteArray end = "\r\n--" + kBoundary.toByteArray() + "--\r\n";
    // Whole samples, or the file cannot be read.
    const qsizetype samples = (size - start.size() - end.size() - kWavHeaderSize) & ~qsizetype(1);
    QByteArray wav(kWavHeaderSize, 0);
    const auto put = [&wav](qsizetype at, auto value) { qToLittleEndian(value, wav.data() + at); };
    wav.replace(0, 4, "RIFF");
    put(4, quint32(36 + samples));
    wav.replace(8, 8, "WAVEfmt ");
    put(16, quint32(16));
    put(20, quint16(1));
    put(22, quint16(1));
    put(24, quint32(kSampleRate));
    put(28, quint32(kSampleRate * 2));
    put(32, quint16(2));
    put(34, quint16(16));
    wav.replace(36, 4, "data");
    put(40, quint32(samples));
    // What is over follows the form's end, where it is ignored.
    return start + wav + QByteArray(samples, 0) + end
           + QByteArray(size - start.size() - end.size() - kWavHeaderSize - samples, '\n');
}

QByteArray uploadHead(qint64 size)
{
    return requestHead("POST", "/qasr/recognize_long",
                       "Authorization: Bearer " + Service::instance().token()
                           + "\r\nContent-Type: multipart/form-data; boundary=" + kBoundary.toByteArray()
                           + "\r\n",
                       size);
}

/// A client that asks for something small all the while, one request after another, and the service's
/// memory, sampled as often.
class Watch {
public:
    Watch()
    {
        // Less often, as reading the rollup holds up the service's own mapping of memory.
        m_samples.callOnTimeout([this] {
            m_peakRss = std::max(m_peakRss, Service::instance().memory("Rss"));
            m_peakAnonymous = std::max(m_peakAnonymous, Service::instance().memory("Anonymous"));
        });
        m_samples.start(kMemorySampleInterval);
        m_ticks.callOnTimeout([this] {
            if (m_request && !m_request->isAnswered())
                return;
            if (m_request)
                m_worst = std::max(m_worst, m_request->elapsed().count());
            m_request = std::make_unique<RawRequest>(requestHead("GET", "/app/check", "", 0));
        });
        m_ticks.start(kGoodClientInterval);
    }

    void report(benchmark::State& state) const
    {
        state.counters["good_worst_ms"] = m_worst;
        state.counters["peak_rss_MB"] = m_peakRss;
        state.counters["peak_anon_MB"] = m_peakAnonymous;
    }

private:
    QTimer m_ticks;
    QTimer m_samples;
    std::unique_ptr<RawRequest> m_request;
    double m_worst = 0;
    double m_peakRss = 0;
    double m_peakAnonymous = 0;
};

bool allAnswered(const std::vector<std::unique_ptr<RawRequest>>& requests)
{
    return std::ranges::all_of(requests, &RawRequest::isAnswered);
}

double longestSeconds(const std::vector<std::unique_ptr<RawRequest>>& requests)
{
    double longest = 0;
    for (const auto& request : requests)
        longest = std::max(longest, request->elapsed().count() / 1000);
    return longest;
}

int countAnswered(const std::vector<std::unique_ptr<RawRequest>>& requests, int status)
{
    return int(std::ranges::count_if(requests,
                                     [status](const auto& request) { return request->status() == status; }));
}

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

/// Uploads of a long recording of 127 MiB each, all at once, as fast as they go; a good client meanwhile.
void largeUploads(benchmark::State& state)
{
    if (!isReady(state) || Service::instance().token().isEmpty())
        return state.SkipWithError("norvi-local did not sign in");
    static const QByteArray body = uploadBody(kLargeUploadSize);
    for ([[maybe_unused]] const auto iteration : state) {
        state.counters["before_rss_MB"] = Service::instance().memory("Rss");
        const Watch watch;
        std::vector<std::unique_ptr<RawRequest>> uploads;
        for (int upload = 0; upload < state.range(0); ++upload)
            uploads.push_back(std::make_unique<RawRequest>(uploadHead(body.size()), body));
        if (!runUntil([&] { return allAnswered(uploads); }))
            return state.SkipWithError("an upload was never answered");
        watch.report(state);
        state.counters["uploads_ok"] = countAnswered(uploads, 200);
        state.counters["upload_worst_s"] = longestSeconds(uploads);
    }
}

/// Four callers who are not signed in send bodies as slowly as they can, to the calls open to anyone, while
/// one who is uploads.
void slowStrangers(benchmark::State& state)
{
    if (!isReady(state) || Service::instance().token().isEmpty())
        return state.SkipWithError("norvi-local did not sign in");
    for ([[maybe_unused]] const auto iteration : state) {
        const Watch watch;
        std::vector<std::unique_ptr<RawRequest>> strangers;
        for (const QByteArray path :
             {"/auth/google", "/auth/email/code", "/auth/login/email", "/auth/google"}) {
            for (const qint64 size : {qint64(1 << 20), qint64(16 << 10)})
                strangers.push_back(std::make_unique<RawRequest>(
                    requestHead("POST", path, "Content-Type: application/json\r\n", size),
                    QByteArray(size, ' '), kStrangerBytesPerSecond));
        }
        runUntil([&] { return countAnswered(strangers, 413) == 4; });
        std::vector<std::unique_ptr<RawRequest>> upload;
        upload.push_back(
            std::make_unique<RawRequest>(uploadHead(kSmallUploadSize), uploadBody(kSmallUploadSize)));
        if (!runUntil([&] { return allAnswered(strangers) && allAnswered(upload); }))
            return state.SkipWithError("a request was never answered");
        watch.report(state);
        state.counters["upload_status"] = upload.front()->status();
        state.counters["upload_s"] = upload.front()->elapsed().count() / 1000;
        state.counters["strangers_refused_at_head"] = countAnswered(strangers, 413);
        state.counters["strangers_timed_out"] = countAnswered(strangers, 408);
        state.counters["stranger_held_s"] = longestSeconds(strangers);
    }
}

/// Four uploads of 128 MiB, each slower than the service allows, and one more that waits for a place.
void slowUploads(benchmark::State& state)
{
    if (!isReady(state) || Service::instance().token().isEmpty())
        return state.SkipWithError("norvi-local did not sign in");
    for ([[maybe_unused]] const auto iteration : state) {
        const Watch watch;
        std::vector<std::unique_ptr<RawRequest>> slow;
        for (int upload = 0; upload < 4; ++upload)
            slow.push_back(std::make_unique<RawRequest>(uploadHead(kSlowUploadSize),
                                                        uploadBody(kSlowUploadSize), kSlowBytesPerSecond));
        if (!runUntil([&] { return allAnswered(slow); }))
            return state.SkipWithError("a slow upload was never answered");
        std::vector<std::unique_ptr<RawRequest>> after;
        after.push_back(
            std::make_unique<RawRequest>(uploadHead(kSmallUploadSize), uploadBody(kSmallUploadSize)));
        if (!runUntil([&] { return allAnswered(after); }))
            return state.SkipWithError("the upload after them was never answered");
        watch.report(state);
        state.counters["slow_timed_out"] = countAnswered(slow, 408);
        state.counters["slow_held_s"] = longestSeconds(slow);
        state.counters["after_status"] = after.front()->status();
    }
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
// Last, as the recordings that they store are transcribed for a while after.
BENCHMARK(slowStrangers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(slowUploads)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(largeUploads)->ArgName("uploads")->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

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
