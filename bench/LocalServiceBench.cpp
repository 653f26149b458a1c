#include "local_service/LocalService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

namespace norvi::local {

namespace {

constexpr auto kChunkLength = 40ms;
constexpr qsizetype kChunkSize = kChunkLength.count() * kBytesPerMillisecond;
constexpr qsizetype kWavHeaderSize = 44;

QByteArray speech(const QTemporaryDir& folder, Duration length, Duration pause)
{
    QFile wav(folder.filePath("speech.wav"));
    QProcess::execute("flite",
                      {"-voice", "rms", "-o", wav.fileName(), "-t",
                       "please send the report to me by friday so that we can talk about it next week"});
    if (!wav.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sentence =
        wav.readAll().mid(kWavHeaderSize) + QByteArray(pause.count() * kBytesPerMillisecond, '\0');
    return sentence.repeated(length / lengthOfAudio(sentence.size()) + 1)
        .left(length.count() * kBytesPerMillisecond);
}

/// From the end of a stream that is spoken in real time to its last message: at most 500 ms. "stall_ms" is
/// the longest that the thread that serves all requests was held up meanwhile.
void finalTextAfterEndOfStream(benchmark::State& state)
{
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    SystemClock clock;
    const QTemporaryDir folder;
    LocalService service(clock, folder.path(), {});
    const QByteArray audio = speech(folder, state.range(0) * 1s, Duration(state.range(1)));
    if (!service.start(0) || audio.isEmpty())
        return state.SkipWithError("the service or flite did not start");

    QNetworkRequest request(service.origin("ws")
                            + "/v1/listen?encoding=linear16&sample_rate=16000&interim_results=true");
    request.setRawHeader("Authorization", "Token " + service.credentials().deepgramKey.toUtf8());
    for ([[maybe_unused]] const auto iteration : state) {
        QWebSocket socket;
        QEventLoop loop;
        QTimer microphone;
        QElapsedTimer sinceChunk;
        qsizetype sent = 0;
        qint64 stall = 0;
        QString transcripts;

        microphone.setTimerType(Qt::PreciseTimer);
        microphone.callOnTimeout([&] {
            stall = std::max<qint64>(stall, sinceChunk.restart() - kChunkLength.count());
            sent += socket.sendBinaryMessage(audio.mid(sent, kChunkSize));
            if (sent == audio.size()) {
                microphone.stop();
                socket.sendTextMessage(R"({"type": "CloseStream"})");
            }
        });
        QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
            sinceChunk.start();
            microphone.start(kChunkLength);
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop,
                         [&](const QString& message) { transcripts += message; });
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        socket.open(request);
        loop.exec();

        if (!transcripts.contains("report") || !transcripts.contains("Metadata"))
            return state.SkipWithError("the speech was not recognised");
        state.SetIterationTime(double(sinceChunk.nsecsElapsed()) / 1e9);
        state.counters["stall_ms"] = double(stall);
    }
}

BENCHMARK(finalTextAfterEndOfStream)
    ->ArgNames({"seconds", "pause_ms"})
    ->Args({3, 0})
    ->Args({59, 800})
    ->Args({59, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace norvi::local
