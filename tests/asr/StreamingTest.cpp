/*
 * Runs whole dictations against a scripted WebSocket server, with a fake sound server and a fake
 * clock. A test starts a recognizer, records bytes, lets the server accept and speak, and moves
 * the clock past pacing and timeouts. It then reads what the server received and how the dictation
 * ended. Tests on EitherService run once for each provider and speak that provider's protocol
 * through shared helpers. After each test the fixture checks that recording has stopped and that
 * the log holds no secret.
 */
#include "asr/Recognition.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/LogCapture.h"
#include "support/Program.h"
#include "support/ScriptedSpeechServer.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace norvi {
namespace {

constexpr qsizetype kChunk = RealtimeAudioCaptureEngine::kChunkSize;
// Time that is let pass after a stop, so that the last of the sound can still come in.
constexpr auto kTail = 80ms;
// Tencent sends no audio before it has received a frame with code 0. Any such frame will do, so a
// first slice also serves as the greeting.
const QString kGreeting = R"({"code":0})";

// Gives a running count as text, cut to size: 5 bytes are "0 1 2". A chunk that is lost, repeated
// or swapped therefore changes the comparison, which silence would hide.
QByteArray numberedAudio(qsizetype size)
{
    QByteArray audio;
    for (int number = 0; audio.size() < size; ++number)
        audio += QByteArray::number(number) + ' ';
    return audio.first(size);
}

// The index comes before the type here: slice(0, 2, text) settles sentence 0, and slice(0, 1,
// text) leaves it open.
QString slice(int index, int type, const QString& text)
{
    return QString(R"({"code":0,"result":{"index":%1,"slice_type":%2,"start_time":0,"end_time":1,)"
                   R"("voice_text_str":"%3"}})")
        .arg(index)
        .arg(type)
        .arg(text);
}

QString segment(const QString& text, bool isFinal)
{
    // Both values are filled in by a single arg() call, so a percent sign in the text is not taken
    // for a placeholder.
    return QString(R"({"type":"Results","is_final":%1,"channel":{"alternatives":[{"transcript":"%2"}]}})")
        .arg(isFinal ? "true" : "false", text);
}

// The recognition comes last because it refers to the clock and the sound server, and the log
// comes first so that it outlives them all.
struct Streaming : testing::Test {
    Streaming()
    {
        // Both services lead to the same scripted server. Each secret contains the word "private",
        // which is what the check after the test searches for.
        asr.pointAt({{kDeepgramUrlVariable, "ws://" + server.host()},
                     {kTencentUrlVariable, "ws://" + server.host()},
                     {"NORVI_DEEPGRAM_API_KEY", "private-key"},
                     {"NORVI_TENCENT_APP_ID", "125"},
                     {"NORVI_TENCENT_SECRET_ID", "private-id"},
                     {"NORVI_TENCENT_SECRET_KEY", "private-key"}});
    }

    void TearDown() override
    {
        // Delivers what is still queued, so that late work shows up in the checks below.
        QCoreApplication::processEvents();
        EXPECT_FALSE(sound.isRecording());
        EXPECT_THAT(log.text(), testing::Not(testing::AnyOf(HasText("private"), HasText("signature"))));
    }

    void release()
    {
        asr.recognizer->stop();
        clock.advance(kTail);
    }

    LogCapture log;
    FakeClock clock;
    FakeSoundServer sound;
    ScriptedSpeechServer server;
    Recognition asr{clock, sound};
};

/// The parameter is the provider.
struct EitherService : Streaming, testing::WithParamInterface<const char*> {
    bool isTencent() const { return QString(GetParam()) == "domestic"; }
    // The hotword is "private" as well, so a log line that quoted the hotwords would fail the
    // test.
    void start() { asr.start(GetParam(), {"private"}); }
    // Tencent's text goes to sentence 0 as unsettled, so hearing again replaces it instead of
    // adding to it.
    void hear(const QString& text) { server.say(isTencent() ? slice(0, 1, text) : segment(text, false)); }
    void conclude() { server.say(isTencent() ? R"({"code":0,"final":1})" : R"({"type":"Metadata"})"); }

    void startAndHear(const QString& text)
    {
        start();
        server.accept();
        hear(text);
    }

    // An empty part accepts any error text. The minute at the end lets any timer that is still
    // running fire within the test.
    void expectError(const QString& part = {})
    {
        EXPECT_THAT(asr.ending(), testing::AllOf(HasText("Error: "), HasText(part)));
        EXPECT_FALSE(asr.ending().contains("private"));
        clock.advance(1min);
    }
};

// The parameter becomes part of the test's name, where only letters, digits and underscores may
// stand.
INSTANTIATE_TEST_SUITE_P(, EitherService, testing::Values("overseas", "domestic"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(EitherService, AudioArrivesWholeAndInOrderAfterASlowHandshake)
{
    const QByteArray spoken = numberedAudio(60 * kChunk + 100);
    start();
    // The first 50 chunks and 6 bytes arrive while no connection is open, so they have to be kept.
    // The odd 6 bytes also make the later audio start in the middle of a chunk.
    sound.record(spoken.first(50 * kChunk + 6));
    clock.advance(2s);
    server.accept();
    hear("words");
    asr.recognizer->stop();
    // The rest reaches the recognizer only after the stop, as sound that was still under way.
    sound.undelivered = spoken.sliced(50 * kChunk + 6);
    // Tencent sends about 25 chunks in half a second, so these 61, the last one partial, take some
    // 1.2 seconds.
    clock.advance(1400ms);
    server.settle();
    EXPECT_EQ(server.audio, spoken);
    EXPECT_EQ(server.texts, QStringList(isTencent() ? R"({"type":"end"})" : R"({"type": "CloseStream"})"));
    conclude();
    EXPECT_EQ(asr.ending(), "words");
    clock.advance(1min);
}

TEST_P(EitherService, ARefusedConnectionIsAnErrorAlsoAfterTheRelease)
{
    server.listener.close();
    start();
    release();
    expectError();
}

TEST_P(EitherService, ARefusedHandshakeEndsAtOnceThoughTheConnectionStaysOpen)
{
    // The second header invites the client to try again with a login, and that must not delay the
    // error either.
    for (const QByteArray& header : {"", "WWW-Authenticate: Basic realm=\"speech\"\r\n"}) {
        start();
        server.takeConnection();
        // The answer is complete but the connection stays open, so the status alone has to end the
        // dictation.
        server.connection->write("HTTP/1.1 401 Unauthorized\r\n" + header + "Content-Length: 2\r\n\r\n{}");
        expectError("HTTP 401");
    }
}

TEST_P(EitherService, AHandshakeThatIsNeverAnsweredTimesOut)
{
    start();
    // The connection is taken but the handshake gets no reply, so only the time limit can end
    // this.
    server.takeConnection();
    clock.advance(10s);
    expectError();
}

TEST_P(EitherService, SilenceAfterTheReleaseGivesTheNewestText)
{
    startAndHear("so far");
    release();
    // No closing message comes, so the wait runs out and the unsettled text is used.
    clock.advance(5s);
    EXPECT_EQ(asr.ending(), "so far");
}

TEST_P(EitherService, ACutConnectionIsAnError)
{
    startAndHear("so far");
    server.connection->abort();
    expectError();
}

TEST_P(EitherService, AConnectionClosedBeforeTheLastOfTheAudioIsAnError)
{
    startAndHear("so far");
    // Even a normal close is an error while the user is still speaking.
    server.peer->close();
    expectError(isTencent() ? "Session closed" : "");

    startAndHear("so far");
    server.peer->close(QWebSocketProtocol::CloseCodeGoingAway);
    expectError(isTencent() ? "WebSocket 非正常关闭: 1001" : "");

    startAndHear("so far");
    release();
    // The remaining audio has to be out before the close, since the same close now counts as a
    // regular end.
    server.settle();
    server.peer->close();
    EXPECT_EQ(asr.ending(), "so far");
}

TEST_P(EitherService, AnErrorComesWithTheSettledWordsAlone)
{
    const auto settle = [this](const QString& text) {
        server.say(isTencent() ? slice(0, 2, text) : segment(text, true));
    };
    startAndHear("good");
    settle("good morning");
    // This text is never settled, so it must be missing from settledText below.
    hear("every");
    server.connection->abort();
    expectError(isTencent() ? "The network connection was lost." : "识别会话已关闭");
    EXPECT_EQ(asr.settledText, "good morning");

    startAndHear("good");
    settle("good morning");
    // This round comes last because the microphone is not plugged in again.
    sound.unplug("Microphone");
    expectError("未检测到可用的麦克风");
    EXPECT_EQ(asr.settledText, "good morning");
}

TEST_P(EitherService, AConnectionThatNeverOpenedIsToldFromOneThatBroke)
{
    const QString neverOpened =
        (isTencent() ? "Error: Network error: " : "Error: 连接 Deepgram 语音服务失败: ")
        + QString("Could not connect to the server.");
    start();
    server.takeConnection();
    // The connection breaks before the handshake is answered. That reads the same as a refused
    // port, since in both cases the service was never reached.
    server.connection->abort();
    EXPECT_EQ(asr.ending(), neverOpened);

    server.listener.close();
    start();
    EXPECT_EQ(asr.ending(), neverOpened);
    clock.advance(1min);
}

TEST_P(EitherService, AMicrophoneThatGoesAwayEndsTheDictation)
{
    startAndHear("so far");
    sound.unplug("Microphone");
    expectError("未检测到可用的麦克风");
}

TEST_P(EitherService, AnErrorInMidStreamIsReportedWithoutTheSecretsItQuotes)
{
    startAndHear("so far");
    // One frame serves both services: Tencent goes by the code and Deepgram by the type. The
    // useful part of the message must survive while the quoted key is removed.
    server.say(R"({"code":4004,"type":"Error","message":"used up: private-key&signature=a2V5"})");
    expectError("used up");
}

TEST_P(EitherService, GarbageEndsTencentAndIsSkippedByDeepgram)
{
    startAndHear("so far");
    server.say("<html>");
    if (isTencent())
        return expectError("JSON");
    release();
    conclude();
    EXPECT_EQ(asr.ending(), "so far");
}

TEST_P(EitherService, AReleaseBeforeTheNetworkStartsStillEndsAndConnectsNoLater)
{
    asr.create(GetParam());
    ASSERT_TRUE(asr.recognizer->startCapture());
    release();
    clock.advance(5s);
    expectError();
    // Once the dictation has ended, further starts report success but open neither a connection
    // nor a recording.
    EXPECT_TRUE(asr.recognizer->startNetworkSession());
    EXPECT_THAT(qApp->findChildren<QWebSocket*>(), testing::IsEmpty());
    EXPECT_TRUE(asr.recognizer->startCapture());
    EXPECT_FALSE(sound.isRecording());
}

TEST_P(EitherService, ACancelAtAnyMomentEndsInNothing)
{
    const std::vector<std::function<void()>> steps{
        [&] { asr.create(GetParam()); },
        [&] { EXPECT_TRUE(asr.recognizer->startCapture()); },
        [&] { EXPECT_TRUE(asr.recognizer->startNetworkSession()); },
        [&] { server.accept(); },
        [&] { hear("words"); },
        [&] { asr.recognizer->stop(); },
        [&] { clock.advance(kTail); },
        [&] { clock.advance(5s); }, // the result is on its way
    };
    // Longest first, so that no connection is accepted after one was abandoned.
    for (size_t count = steps.size(); count > 0; --count) {
        // Each round runs the first steps up to count and then cancels, beginning anew with
        // create(). Counts from 8 down to 1 thus cover a cancel after each step.
        for (const auto& step : std::span(steps).first(count))
            step();
        asr.recognizer->cancel();
        EXPECT_FALSE(sound.isRecording()) << count;
        clock.advance(1min);
        // A result that was already queued at the cancel would be delivered here, and it must not
        // arrive.
        QCoreApplication::processEvents();
        EXPECT_FALSE(asr.outcome.isDone()) << count;
    }
}

TEST_F(Streaming, TencentPacesItsBacklogAndKeepsEarlierSentences)
{
    asr.start("domestic");
    sound.record(numberedAudio(50 * kChunk));
    EXPECT_EQ(asr.recognizer->totalChunksPushed(), 50);
    // 50 chunks are 2 seconds, so a chunk holds 40 ms of sound.
    EXPECT_EQ(asr.recognizer->pushedAudioDuration(), 2s);
    server.accept();
    EXPECT_EQ(server.audio, "") << "nothing is sent before the greeting";
    server.say(kGreeting);
    clock.advance(500ms);
    server.settle();
    // Half a second of sending carries 26 chunks, or 1.04 seconds of sound. The backlog goes out
    // at about twice the speed of speech and not in one burst.
    EXPECT_EQ(server.audio.size(), 26 * kChunk);

    for (const QString& message : {slice(0, 1, "你"), slice(0, 2, "你好。"), slice(1, 1, "再见")})
        server.say(message);
    release();
    clock.advance(5s);
    EXPECT_EQ(asr.ending(), "你好。再见");
    EXPECT_EQ(asr.partialTexts, QStringList({"你", "你好。", "你好。再见"}));
}

TEST_F(Streaming, TencentAwaitsTheResultUntilABacklogHasAllGoneOut)
{
    const QByteArray spoken = numberedAudio(300 * kChunk);
    asr.start("domestic");
    sound.record(spoken);
    server.accept();
    release();
    server.say(kGreeting);
    // 300 chunks are 12 seconds of sound and take about 6 to send. If the 5 second wait for the
    // result began at the release, the dictation would be over by now.
    clock.advance(6s); // the time that the backlog takes, longer than the wait
    server.settle();
    EXPECT_EQ(server.audio, spoken);
    EXPECT_EQ(server.texts, QStringList(R"({"type":"end"})"));
    EXPECT_FALSE(asr.outcome.isDone());

    server.say(slice(0, 2, "every word"));
    clock.advance(5s);
    EXPECT_EQ(asr.ending(), "every word");
}

TEST_F(Streaming, TheRecognitionTypeChoosesTencentsEngineAndDeepgramsLanguage)
{
    for (const auto& [provider, type, name, value] : {
             std::tuple("auto", "16k_zh", "engine_model_type", "16k_zh"),
             {"domestic", "16k_en", "engine_model_type", "16k_zh_en_2.0"},
             {"overseas", "16k_yue", "language", "zh"},
             {"auto", "16k_en", "language", "en"},
         }) {
        asr.settings.set(kRecognitionType, type);
        asr.start(provider);
        server.accept();
        EXPECT_EQ(QUrlQuery(server.peer->requestUrl()).queryItemValue(name), value)
            << provider << ' ' << type;
        // Drops the recognizer without ending the dictation, so that the next round starts with a
        // new connection.
        asr.recognizer.reset();
    }
}

TEST_F(Streaming, AMissingCredentialStopsTheStartBeforeAnyConnection)
{
    // Values of nothing but blanks or line breaks count as missing.
    asr.pointAt({{"NORVI_DEEPGRAM_API_KEY", " "}, {"NORVI_TENCENT_SECRET_KEY", " \n"}});
    asr.create("overseas");
    EXPECT_EQ(asr.recognizer->startCapture().error().description,
              "Deepgram API Key 无效或未授权，请在设置中检查 API Key");
    asr.create("domestic");
    // Deepgram misses its key when capture starts, but Tencent only when the network session does.
    // Recording is already running by then and has to be stopped by the failure.
    ASSERT_TRUE(asr.recognizer->startCapture());
    EXPECT_EQ(asr.recognizer->startNetworkSession().error().description,
              "Configuration error: QCloudSecretKey 为空");
    EXPECT_FALSE(sound.isRecording());
    EXPECT_THAT(qApp->findChildren<QWebSocket*>(), testing::IsEmpty());
}

TEST_F(Streaming, AKeyThatTheKeyringDidNotHandOverIsAskedForAgainByTheNextDictation)
{
    // The blank variable takes away the fixture's key, which leaves the vault as the source.
    asr.pointAt({{"NORVI_DEEPGRAM_API_KEY", ""}});
    asr.vault.secrets[kDeepgramApiKey.key] = "stored-key";
    asr.vault.isAway = true;
    asr.credentials.load([] {});
    asr.create("overseas");
    EXPECT_FALSE(asr.recognizer->startCapture());

    asr.vault.isAway = false;
    asr.start("overseas");
    // The key is looked up again at this start, though the first load had failed.
    server.accept();
    EXPECT_EQ(server.peer->request().rawHeader("Authorization"), "Token stored-key");
    asr.recognizer.reset();
}

TEST_F(Streaming, TencentsSignatureMatchesOpenSsl)
{
    // The characters + and & have a meaning in a query. The URL must carry them encoded, while the
    // signature covers them as they are.
    asr.start("domestic", {"语音输入", "C++&Qt"});
    server.accept();
    QStringList items;
    const QUrlQuery query(server.peer->requestUrl());
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name != "signature")
            items.append(name + '=' + value);
    }
    // The signed text is the host and path followed by the decoded parameters in sorted order,
    // without the signature itself.
    items.sort();
    const QString source = server.host() + "/asr/v2/125?" + items.join('&');
    EXPECT_THAT(source, testing::AllOf(HasText("hotword_list=语音输入|"), HasText(",C++&Qt|")));
    const QString digest =
        outputOf("openssl", {"sha1", "-r", "-hmac", "private-key", writeHomeFile("source", source.toUtf8())});
    // The first 40 characters of the output are the SHA-1 digest in hex, or 20 bytes, and the URL
    // carries these bytes in Base64.
    EXPECT_EQ(query.queryItemValue("signature", QUrl::FullyDecoded).toUtf8(),
              QByteArray::fromHex(digest.first(40).toUtf8()).toBase64());
    const auto number = [&](const char* name) { return query.queryItemValue(name).toLongLong(); };
    EXPECT_EQ(number("expired") - number("timestamp"), 3600);
    EXPECT_EQ(query.queryItemValue("nonce").size(), 7);
    asr.recognizer.reset();
}

TEST_F(Streaming, DeepgramIsGivenItsOptionsAndItsSegmentsAreJoined)
{
    // The first hotword has to be trimmed and encoded, and the blank one must add no keyterm.
    asr.start("auto", {" C++ & Qt ", " "});
    server.accept();
    EXPECT_EQ(server.peer->request().rawHeader("Authorization"), "Token private-key");
    EXPECT_EQ(
        server.peer->requestUrl().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded),
        "/v1/listen?model=nova-3&encoding=linear16&sample_rate=16000&channels=1&endpointing=false"
        "&interim_results=true&smart_format=true&language=en&keyterm=C%2B%2B%20%26%20Qt");
    // "One." replaces the provisional "won" and stays. "Two" is never settled but is still part of
    // the ending.
    for (const QString& message : {segment("won", false), segment("One.", true), segment("Two", false)})
        server.say(message);
    release();
    server.peer->close();
    EXPECT_EQ(asr.ending(), "One. Two");
    EXPECT_EQ(asr.partialTexts, QStringList({"won", "One.", "One. Two"}));
}

TEST_F(Streaming, DeepgramListensWithTheChosenModelButInTheRecognitionLanguage)
{
    // This setting must have no effect: the URL still ends in the language of the recognition
    // type.
    asr.settings.set(kDeepgramLanguage, "ja");
    for (const auto& [model, query] : {std::pair{"nova-2", "?model=nova-2&"}, {"  ", "?model=nova-3&"}}) {
        asr.settings.set(kDeepgramModel, model);
        asr.start("overseas");
        server.accept();
        const QString url = server.peer->requestUrl().toString();
        EXPECT_THAT(url, HasText(query));
        EXPECT_TRUE(url.endsWith("&language=en")) << url.toStdString();
        asr.recognizer.reset();
    }
}

} // namespace
} // namespace norvi
