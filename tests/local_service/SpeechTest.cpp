/*
 * Streams spoken audio over real WebSockets to a local service that answers in the manner of
 * Deepgram and Tencent, and checks transcripts, timings, refusals and limits. A Stream gathers the
 * JSON messages while a test waits, and a test ends it with a closing text message, after which
 * the service sends its last message and hangs up. Where the HTTP answer itself matters,
 * handshake() speaks over plain TCP instead. Tests built on Speech each run the service as a
 * separate program, while those on ModelAtRest hold it in this process, where a fake clock decides
 * when sessions hang up and idle decoders go.
 */
#include "local_service/LocalService.h"
#include "support/FakeClock.h"
#include "support/LocalServiceProgram.h"
#include "support/SpokenAudio.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <numeric>

namespace norvi {

namespace {

using testing::ElementsAre;

using Parameters = QMap<QString, QString>;

// Transcripts are compared with these word for word, so they stay in lower case and without
// punctuation.
const QString kFirst = "good morning how are you today";
const QString kSecond = "we will meet again next week";
// One second of silence: 16000 samples of two bytes each. The tests put it where an utterance
// should end.
const QByteArray kPause(32000, '\0');
constexpr auto kCloseStream = R"({"type": "CloseStream"})";
// Bounds the waits that depend on recognition, which takes far longer than a handshake.
constexpr auto kPatience = 90s;

// The socket's handler holds `this`, and a QWebSocket cannot be copied or moved, so a Stream stays
// where it was built. Tests that need several keep them behind unique_ptr.
class Stream {
public:
    explicit Stream(const QNetworkRequest& request, const QWebSocketHandshakeOptions& options = {})
    {
        // Connected before the socket opens, so that no message can arrive unheard.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages.push_back(parseJson(text.toUtf8()).value());
        });
        socket.open(request, options);
        // While the socket is still connecting both are false, so this returns once the handshake
        // is either accepted or refused. A refusal is no failure here; tests that need the stream
        // check isOpen() themselves.
        EXPECT_TRUE(waitUntil([this] { return isOpen() || isClosed(); }));
    }

    bool isOpen() const { return socket.state() == QAbstractSocket::ConnectedState; }
    bool isClosed() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    // The default chunk is 40 ms of audio: 1280 bytes are 640 samples, at 16000 a second. Nothing
    // paces the chunks, so the audio goes out faster than it would be spoken. Empty audio sends no
    // message at all.
    void send(const QByteArray& audio, qsizetype chunkSize = 1280)
    {
        for (qsizetype start = 0; start < audio.size(); start += chunkSize)
            socket.sendBinaryMessage(audio.mid(start, chunkSize));
    }

    /// Waits for the service to hang up.
    Json lastMessage()
    {
        // A timeout fails the test but does not stop it: the last message so far is returned then,
        // or an empty Json if none came.
        EXPECT_TRUE(waitUntil([this] { return isClosed(); }, kPatience));
        return messages.empty() ? Json() : messages.back();
    }

    /// The texts at `text` of the messages that have `value` at `mark`.
    QStringList texts(const char* text, const char* mark, const Json& value) const
    {
        QStringList found;
        for (const Json& message : messages) {
            // A message without the mark yields null, which equals none of the values asked for,
            // so messages of other kinds, such as Deepgram's Metadata, are passed over.
            if (message.value(Json::json_pointer(mark), Json()) == value)
                found += message.at(Json::json_pointer(text)).get<QString>();
        }
        return found;
    }

    QStringList deepgramTexts(bool isFinal) const
    {
        return texts("/channel/alternatives/0/transcript", "/is_final", isFinal);
    }
    QStringList tencentTexts(int type) const
    {
        return texts("/result/voice_text_str", "/result/slice_type", type);
    }

    /// The Deepgram results that are final.
    std::vector<Json> finals() const
    {
        std::vector<Json> found;
        // Messages that lack the key count as not final.
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(found),
                     [](const Json& message) { return message.value("is_final", false); });
        return found;
    }

    std::vector<Json> messages;
    QWebSocket socket;
};

// The edit distance in words: the fewest words replaced, added or left out that turn `said` into
// `heard`. With "a b c" said and "a c" heard, the row goes from 0 1 2 to 1 0 1, then 2 1 1, then 3
// 2 1, and the last entry gives 1 error.
int wordErrors(const QStringList& said, const QStringList& heard)
{
    // Entry n is the distance between the words of `said` taken so far and the first n words of
    // `heard`. Before any word is taken that is n, as all n would be additions.
    std::vector<int> row(heard.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QString& word : said) {
        // The old value becomes the diagonal; the new one counts the words said so far, all of
        // them missed if nothing was heard.
        int diagonal = row[0]++;
        for (qsizetype index = 0; index < heard.size(); ++index) {
            // In order: the word matches or is replaced, a word was heard that nobody said, or the
            // said word was missed.
            const int cost =
                std::min({diagonal + (word != heard[index]), row[index] + 1, row[index + 1] + 1});
            // The entry is still needed as the diagonal of the next column, so it is saved in the
            // same step that overwrites it.
            diagonal = std::exchange(row[index + 1], cost);
        }
    }
    return row.back();
}

// GoogleTest builds a new fixture for each test, so each has its own service, and no stream or
// used-up place carries over from one test to another.
class Speech : public testing::Test {
protected:
    QNetworkRequest deepgram(const QString& query = "language=en") const
    {
        QNetworkRequest request(variable("DEEPGRAM_URL")
                                + "/v1/listen?encoding=linear16&sample_rate=16000&interim_results=true&"
                                + query);
        request.setRawHeader("Authorization", "Token " + variable("DEEPGRAM_API_KEY").toUtf8());
        return request;
    }

    /// `signedToo` changes parameters before signing, `afterwards` after. The signature is over the host in
    /// use unless `signedHost` names another.
    QNetworkRequest tencent(const Parameters& signedToo = {}, const Parameters& afterwards = {},
                            const QString& signedHost = {}) const
    {
        // A QMap iterates in key order, so the pairs are signed and sent sorted by name without a
        // separate step. The hot words hold characters that change under percent-encoding: "%41"
        // travels as "%2541", and a service that decoded it twice would get "A" and a signature
        // that does not match.
        Parameters parameters{{"engine_model_type", "16k_en"},
                              {"expired", QString::number(QDateTime::currentSecsSinceEpoch() + 3600)},
                              {"hotword_list", "北京|10,C++&=%41|8"},
                              {"secretid", variable("TENCENT_SECRET_ID")},
                              {"voice_format", "1"},
                              {"voice_id", "voice"}};
        // Reads `parameters` by reference at each call: the first call sees them without the
        // signature, the second with it and with whatever `afterwards` changed.
        const auto address = [&](bool isEncoded, const QString& host) {
            QStringList pairs;
            for (const auto& [key, value] : parameters.asKeyValueRange())
                pairs += key + '=' + (isEncoded ? QString(QUrl::toPercentEncoding(value)) : value);
            return host + "/asr/v2/" + variable("TENCENT_APP_ID") + '?' + pairs.join('&');
        };
        // Inserting a map replaces the values of keys already there, so a test can override a
        // default as well as add a parameter.
        parameters.insert(signedToo);
        const QString inUse = service.url().authority();
        // The signature covers the plain values, while the request carries them percent-encoded.
        const QByteArray signature = QMessageAuthenticationCode::hash(
            address(false, signedHost.isEmpty() ? inUse : signedHost).toUtf8(),
            variable("TENCENT_SECRET_KEY").toUtf8(), QCryptographicHash::Sha1);
        parameters.insert("signature", signature.toBase64());
        // Comes after the signature is stored, so that it can replace even that, as the case with
        // an empty signature does.
        parameters.insert(afterwards);
        // The request goes to the service in use even when another host was signed.
        return QNetworkRequest("ws://" + address(true, inUse));
    }

    // Runs one whole stream and returns its final transcripts joined by spaces. An extra empty
    // final would show: kFirst and "" join to kFirst with a trailing space, which no longer equals
    // kFirst.
    QString transcribe(const QByteArray& audio, qsizetype chunkSize = 1280)
    {
        Stream stream(deepgram());
        stream.send(audio, chunkSize);
        // Travels on the same connection after the audio, so the service reads all of the audio
        // first.
        stream.socket.sendTextMessage(kCloseStream);
        EXPECT_EQ(stream.lastMessage()["type"], "Metadata");
        for (const Json& result : stream.finals()) {
            QStringList words;
            for (const Json& word : result["channel"]["alternatives"][0]["words"])
                words += word["word"].get<QString>();
            EXPECT_EQ(words.join(' '), result["channel"]["alternatives"][0]["transcript"].get<QString>())
                << "the words are those of the transcript";
        }
        return stream.deepgramTexts(true).join(' ');
    }

    // Takes the name without its prefix: "DEEPGRAM_URL" looks up NORVI_DEEPGRAM_URL.
    QString variable(const QString& name) const { return service.variables()["NORVI_" + name]; }

    LocalServiceProgram service;
};

TEST_F(Speech, DeepgramAnswersAsTheAudioArrives)
{
    Stream stream(deepgram());
    // No pause follows these words, so that it takes a Finalize to close them.
    const QByteArray first = spokenPcm(kFirst);
    stream.send(first);
    // An interim result has to come while the stream is open and before anything asks for one.
    EXPECT_TRUE(waitUntil([&] { return !stream.deepgramTexts(false).isEmpty(); }, kPatience));
    stream.socket.sendTextMessage(R"({"type": "Finalize"})");
    EXPECT_TRUE(waitUntil([&] { return !stream.deepgramTexts(true).isEmpty(); }, kPatience));
    // The first Finalize has already flushed the words, so this one must bring a second final with
    // an empty transcript.
    stream.socket.sendTextMessage(R"({"type": "Finalize"})");
    EXPECT_TRUE(waitUntil([&] { return stream.deepgramTexts(true).size() == 2; }, kPatience));
    // The pause at the end closes the second sentence by itself, so its final is marked
    // speech_final and not from_finalize.
    const QByteArray second = kPause + spokenPcm(kSecond) + kPause;
    stream.send(second);
    stream.socket.sendTextMessage(kCloseStream);

    const Json end = stream.lastMessage();
    EXPECT_EQ(stream.deepgramTexts(true), QStringList({kFirst, "", kSecond}));
    EXPECT_EQ(stream.socket.closeCode(), QWebSocketProtocol::CloseCodeNormal);

    // Each Finalize is answered, even when nothing was left to flush; only a pause ends an utterance.
    const std::vector<Json> finals = stream.finals();
    ASSERT_EQ(finals.size(), 3U);
    EXPECT_EQ(finals[0]["from_finalize"], true);
    EXPECT_EQ(finals[1]["from_finalize"], true);
    EXPECT_EQ(finals[2]["from_finalize"], false);
    EXPECT_EQ(finals[0]["speech_final"], false);
    EXPECT_EQ(finals[2]["speech_final"], true);

    // Bytes to seconds, at 32000 bytes a second.
    const double audioSeconds = double(first.size() + second.size()) / 32000;
    double covered = 0;
    for (const Json& result : finals) {
        // Each final must start where the one before ended, and the first at 0. `covered` is
        // therefore the sum of the durations so far.
        EXPECT_DOUBLE_EQ(result["start"].get<double>(), covered) << "the results leave no gap";
        covered += result["duration"].get<double>();
        const Json& alternative = result["channel"]["alternatives"][0];
        QStringList words;
        for (const Json& word : alternative["words"]) {
            words += word["word"].get<QString>();
            EXPECT_LT(word["start"].get<double>(), word["end"].get<double>());
            // Word times count from the start of the stream, not of the result, so they are held
            // against `covered`, which already includes this result. The margin allows for
            // rounding.
            EXPECT_LE(word["end"].get<double>(), covered + 0.01);
            EXPECT_GT(word["confidence"].get<double>(), 0);
            EXPECT_LE(word["confidence"].get<double>(), 1);
        }
        EXPECT_EQ(words.join(' '), alternative["transcript"].get<QString>());
        EXPECT_EQ(result["metadata"]["request_id"], end["request_id"]);
    }
    // The finals may stop short of the end of the audio, but must not claim more than was sent.
    EXPECT_LE(covered, audioSeconds);

    EXPECT_EQ(end["type"], "Metadata");
    EXPECT_NEAR(end["duration"].get<double>(), audioSeconds, 0.001);
    EXPECT_EQ(end["channels"], 1);
    // The digest is over the audio bytes in the order they were sent, however they were cut into
    // messages, and takes in none of the text messages.
    EXPECT_EQ(end["sha256"].get<QString>(),
              QCryptographicHash::hash(first + second, QCryptographicHash::Sha256).toHex());
    EXPECT_LT(QDateTime::fromString(end["created"].get<QString>(), Qt::ISODateWithMs)
                  .secsTo(QDateTime::currentDateTimeUtc()),
              kPatience.count());
}

// A pause still divides the transcript into two finals when endpointing is off, but neither may be
// marked as the end of an utterance.
TEST_F(Speech, DeepgramEndsNoUtteranceWhenItsEndpointingIsOff)
{
    Stream stream(deepgram("endpointing=false"));
    stream.send(spokenPcm(kFirst) + kPause + spokenPcm(kSecond) + kPause);
    stream.socket.sendTextMessage(kCloseStream);
    stream.lastMessage();
    EXPECT_EQ(stream.deepgramTexts(true), QStringList({kFirst, kSecond}));
    for (const Json& result : stream.finals())
        EXPECT_EQ(result["speech_final"], false);
}

TEST_F(Speech, TencentEndsASentenceAtEachPause)
{
    // Signed for the public host name while the request goes to the local address: the service has
    // to accept that too, unlike the signature for another host in the refusal test.
    Stream stream(tencent({{"engine_model_type", "16k_zh_en_speaker_2.0"}, {"word_info", "1"}}, {},
                          "asr.cloud.tencent.com"));
    // No pause follows the second sentence, so it is the "end" message that closes it.
    stream.send(spokenPcm(kFirst) + kPause + spokenPcm(kSecond));
    stream.socket.sendTextMessage(R"({"type":"end"})");

    EXPECT_EQ(stream.lastMessage()["final"], 1);
    EXPECT_THAT(stream.tencentTexts(2), ElementsAre(kFirst, kSecond));
    // Each sentence opens with one slice of type 0, grows by those of type 1, and closes with one of type 2.
    std::map<int, QList<int>> types;
    for (const Json& message : stream.messages) {
        // Messages without a result carry no slice.
        if (!message.contains("result"))
            continue;
        const Json& result = message["result"];
        types[result["index"].get<int>()] += result["slice_type"].get<int>();
        EXPECT_LE(result["start_time"].get<int>(), result["end_time"].get<int>());
        QStringList words;
        for (const Json& word : result["word_list"])
            words += word["word"].get<QString>();
        EXPECT_EQ(words.join(' '), result["voice_text_str"].get<QString>());
        EXPECT_EQ(result["word_size"], result["word_list"].size());
    }
    ASSERT_EQ(types.size(), 2U);
    for (const auto& [index, sliceTypes] : types) {
        EXPECT_EQ(sliceTypes.front(), 0) << index;
        EXPECT_EQ(sliceTypes.back(), 2) << index;
        EXPECT_EQ(sliceTypes.count(0), 1) << index;
        EXPECT_EQ(sliceTypes.count(2), 1) << index;
    }
}

TEST_F(Speech, OneStreamLeavesNothingToTheNext)
{
    const QByteArray audio = spokenPcm(kFirst);
    {
        Stream dropped(deepgram());
        dropped.send(spokenPcm(kSecond));
        // Waits for a first message, so that the service is in the middle of the speech when the
        // connection drops.
        ASSERT_TRUE(waitUntil([&] { return !dropped.messages.empty(); }, kPatience));
        // Drops the connection without a closing handshake, so the service gets no CloseStream and
        // has to clean up by itself.
        dropped.socket.abort();
    }
    // No audio at all, then only silence: both must still end in Metadata, which transcribe()
    // checks, and give no words.
    EXPECT_EQ(transcribe({}), "");
    EXPECT_EQ(transcribe(kPause), "");
    // An odd chunk size splits two-byte samples between messages: the first 333 bytes end in half
    // of the 167th sample.
    EXPECT_EQ(transcribe(audio, 333), kFirst);
    // The other extreme: 1 MiB holds more than 32 seconds, so the silence and the speech arrive in
    // one message.
    EXPECT_EQ(transcribe(kPause + audio + kPause, 1 << 20), kFirst);
}

TEST_F(Speech, MostWordsOfHumanSpeechAreRight)
{
    // Recordings from the test data of PocketSphinx, which must be installed at this path.
    const QString folder = "/usr/share/pocketsphinx/test/data/librivox/";
    // A line such as "<s> two words </s> (name)" gives the words, and then the name of the
    // recording without its ".wav".
    const QRegularExpression line(R"(<s> (.*) </s> \((.*)\))");
    int words = 0;
    int errors = 0;
    for (const QRegularExpressionMatch& match :
         line.globalMatch(QString(contentOf(folder + "transcription")))) {
        const QStringList said = match.captured(1).split(' ');
        words += int(said.size());
        errors +=
            wordErrors(said, transcribe(contentOf(folder + match.captured(2) + ".wav").mid(44)).split(' '));
    }
    // Guards the division below, and fails the test if the recordings are missing or hardly any
    // were read.
    ASSERT_GT(words, 50);
    EXPECT_LE(double(errors) / words, 0.4);
}

/// The answer to a handshake for `target`, a path and its query: its status line, and what follows it.
QByteArray handshake(const QUrl& service, const QString& target, const QByteArray& fields)
{
    // A plain socket, because the tests need the status line and the text of a refusal. It closes
    // on return, so a stream that was accepted is dropped at once.
    QTcpSocket socket;
    socket.connectToHost(service.host(), service.port());
    socket.write("GET " + target.toUtf8() + " HTTP/1.1\r\nHost: " + service.authority().toUtf8()
                 + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 + fields + "\r\n");
    // Peeks, so that the bytes stay in the socket for readAll(). The empty line marks the end of
    // the headers.
    EXPECT_TRUE(waitUntil([&] { return socket.peek(1 << 16).contains("\r\n\r\n"); }));
    return socket.readAll();
}

// Keeps only the path and the query, percent-encoded as they were built. Headers set on the
// request are not sent, which suits Tencent's requests, as they carry their signature in the
// query.
QByteArray handshake(const QUrl& service, const QNetworkRequest& request)
{
    return handshake(
        service, request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded), {});
}

TEST_F(Speech, DeepgramRefusesAtTheHandshakeWhatItCannotServe)
{
    const QByteArray key = variable("DEEPGRAM_API_KEY").toUtf8();
    const QByteArray byHeader = "Authorization: Token " + key + "\r\n";
    const QString good = "encoding=linear16&sample_rate=16000";
    // The query, the header fields and the expected status. Wrong or missing keys give 401 and
    // parameters that cannot be served 400. The empty query is accepted, since the audio may then
    // be a WAV file that states its own format, but an encoding named without a sample rate is
    // not.
    const std::tuple<QString, QByteArray, int> cases[] = {
        {good, byHeader, 101},
        {good, "Authorization: token " + key + "\r\n", 101},
        {good, "Sec-WebSocket-Protocol: token, " + key + "\r\n", 101},
        {good, "", 401},
        {good, "Authorization: Token\r\n", 401},
        {good, "Authorization: Bearer " + key + "\r\n", 401},
        {good, "Authorization: Token " + variable("TENCENT_SECRET_KEY").toUtf8() + "\r\n", 401},
        {good, "Sec-WebSocket-Protocol: token\r\n", 401},
        {"", byHeader, 101},
        {"language=zh", byHeader, 400},
        {"encoding=mp3&sample_rate=16000", byHeader, 400},
        {"encoding=linear16", byHeader, 400},
        {"encoding=linear16&sample_rate=sixteen", byHeader, 400},
        {"encoding=linear16&sample_rate=8000", byHeader, 400},
        {"encoding=mulaw&sample_rate=16000", byHeader, 400},
        {good + "&channels=0", byHeader, 400},
        {good + "&channels=2", byHeader, 400},
        {good + "&interim_results=maybe", byHeader, 400},
        {good + "&endpointing=soon", byHeader, 400},
        {good + "&language=zh", byHeader, 400},
    };
    for (const auto& [query, fields, status] : cases) {
        const QByteArray answer = handshake(service.url(), "/v1/listen?" + query, fields);
        // The second word of "HTTP/1.1 401 ..." is the status; with no answer it reads as 0.
        EXPECT_EQ(answer.split(' ').value(1).toInt(), status)
            << query.toStdString() << ' ' << fields.toStdString();
    }
    // Of the two subprotocols offered only "token" may be chosen, so that the answer does not
    // repeat the key.
    EXPECT_THAT(QString(handshake(service.url(), "/v1/listen?" + good,
                                  "Sec-WebSocket-Protocol: token, " + key + "\r\n")),
                HasText("Sec-WebSocket-Protocol: token\r\n"));
    // A refusal names the value that was not accepted.
    EXPECT_THAT(QString(handshake(service.url(), "/v1/listen?encoding=mp3&sample_rate=16000", byHeader)),
                HasText("mp3"));
}

TEST_F(Speech, DeepgramTakesItsKeyAsASubprotocolAsABrowserSendsIt)
{
    QNetworkRequest request = deepgram();
    // A null value removes the header again, which leaves the subprotocols as the only place for
    // the key. Scripts in a browser cannot set headers on a WebSocket.
    request.setRawHeader("Authorization", {});
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({"token", variable("DEEPGRAM_API_KEY")});
    Stream stream(request, options);
    ASSERT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.socket.subprotocol(), "token");
    stream.send(spokenPcm(kFirst));
    stream.socket.sendTextMessage(kCloseStream);
    EXPECT_EQ(stream.lastMessage()["type"], "Metadata");
    EXPECT_EQ(stream.deepgramTexts(true).join(' '), kFirst);
}

TEST_F(Speech, DeepgramReadsAWavFileSentWithoutAnEncoding)
{
    // Names neither an encoding nor a sample rate, so the service has to read both from the file's
    // header.
    QNetworkRequest request(variable("DEEPGRAM_URL") + "/v1/listen?language=en");
    request.setRawHeader("Authorization", "Token " + variable("DEEPGRAM_API_KEY").toUtf8());
    const QByteArray wav = spokenWav(kFirst);
    {
        Stream stream(request);
        // In chunks of 7 the 44 bytes take seven messages; the seventh has the last 2 bytes of the
        // header and the first 5 of the samples.
        stream.send(wav, 7); // the header arrives in pieces
        stream.socket.sendTextMessage(kCloseStream);
        const Json end = stream.lastMessage();
        EXPECT_EQ(stream.deepgramTexts(true), QStringList(kFirst));
        // The header does not count as audio.
        EXPECT_NEAR(end["duration"].get<double>(), double(wav.size() - 44) / 32000, 0.001);
    }

    // A copy of the file with some bytes overwritten in place, so that its size and the rest of
    // its header stay the same.
    const auto changed = [&wav](qsizetype offset, const QByteArray& bytes) {
        return QByteArray(wav).replace(offset, bytes.size(), bytes);
    };
    // By the WAV layout, offset 22 holds the channel count, here 2; offset 24 the sample rate, low
    // byte first, here 0x1f40 or 8000; and offset 12 the name of the format chunk. The last case
    // announces a chunk of 2147483647 bytes and sends 70,000, so the service must give up without
    // waiting for the rest. Lengths are spelled out because the bytes include zeros.
    const std::pair<QByteArray, const char*> cases[] = {
        {spokenPcm(kFirst), "WAV file"},
        {changed(22, QByteArray("\2\0", 2)), "mono"},
        {changed(24, QByteArray("\x40\x1f\0\0", 4)), "16000 Hz"},
        {changed(12, "data"), "before their format"},
        {wav.left(36) + "LIST" + QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(70'000, 'x'), "does not end"},
    };
    for (const auto& [audio, reason] : cases) {
        Stream stream(request);
        stream.send(audio);
        const Json error = stream.lastMessage();
        EXPECT_EQ(error["type"], "Error") << reason;
        EXPECT_THAT(error.value("description", QString()), HasText(reason));
        EXPECT_EQ(stream.socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
}

TEST_F(Speech, DeepgramReportsWhatItCannotRecogniseAfterTheHandshake)
{
    Stream stream(deepgram());
    // Incomplete JSON. The handshake is over by now, so the refusal comes as an Error message and
    // not as an HTTP status.
    stream.socket.sendTextMessage("{");
    const Json error = stream.lastMessage();
    EXPECT_EQ(error["type"], "Error");
    EXPECT_THAT(error.value("description", QString()), HasText("text message"));
}

TEST_F(Speech, TencentRefusesAWrongSignatureAtTheHandshake)
{
    // Each case spoils one thing: the signature itself, a parameter after signing, the account,
    // the host, or the expiry. The expired request is signed correctly, so only its age can be the
    // reason for refusing it.
    const std::pair<QNetworkRequest, const char*> cases[] = {
        {tencent({}, {{"signature", ""}}), "wrong"},   {tencent({}, {{"voice_id", "another"}}), "wrong"},
        {tencent({{"secretid", "another"}}), "wrong"}, {tencent({}, {}, "example.com"), "wrong"},
        {tencent({{"expired", "1000"}}), "expired"},
    };
    for (const auto& [request, reason] : cases) {
        const QByteArray answer = handshake(service.url(), request);
        EXPECT_EQ(answer.split(' ').value(1).toInt(), 401) << answer.toStdString();
        EXPECT_THAT(QString(answer), HasText(reason));
    }
    // The same request unspoiled is accepted, so the refusals above come from what was changed.
    EXPECT_EQ(handshake(service.url(), tencent()).split(' ').value(1).toInt(), 101);
}

TEST_F(Speech, TencentRefusesWhatItCannotDoAfterTheHandshake)
{
    // Both requests are signed correctly, so the handshake succeeds and the refusal comes as a
    // message with a code.
    const std::tuple<QNetworkRequest, int, const char*> cases[] = {
        {tencent({{"engine_model_type", "16k_zh"}}), 4001, "English only"},
        {tencent({{"voice_format", "8"}}), 4001, "PCM"},
    };
    const QByteArray audio = spokenPcm(kFirst);
    for (const auto& [request, code, reason] : cases) {
        Stream stream(request);
        stream.send(audio);
        Json error = stream.lastMessage();
        // The error must be the only message: the audio sent along with it brings no results.
        EXPECT_EQ(stream.messages.size(), 1U);
        EXPECT_EQ(error["code"], code);
        EXPECT_THAT(error.value("message", QString()), HasText(reason));
    }
}

TEST_F(Speech, StreamsBeyondTheirCapsAreRefusedAtTheHandshake)
{
    const QString target = "/v1/listen?encoding=linear16&sample_rate=16000";
    const QByteArray byHeader = "Authorization: Token " + variable("DEEPGRAM_API_KEY").toUtf8() + "\r\n";
    std::vector<std::unique_ptr<Stream>> held;
    // Fills all the places that one key may have, and leaves the recogniser with room to spare.
    for (int stream = 0; stream < local::SpeechEndpoint::kMaxStreamsPerKey; ++stream) {
        held.push_back(std::make_unique<Stream>(deepgram()));
        ASSERT_TRUE(held.back()->isOpen());
    }
    // One stream more on the same key gets 429, which concerns that key alone; a full recogniser
    // gives 503 to whoever asks.
    const QByteArray beyondTheKey = handshake(service.url(), target, byHeader);
    EXPECT_EQ(beyondTheKey.split(' ').value(1).toInt(), 429);
    EXPECT_THAT(QString(beyondTheKey), HasText("at once"));

    // Another key's streams, until the recogniser has no more room.
    for (int stream = 0; stream < 10 && held.back()->isOpen(); ++stream)
        held.push_back(std::make_unique<Stream>(tencent()));
    EXPECT_FALSE(held.back()->isOpen());
    EXPECT_THAT(QString(handshake(service.url(), tencent())), HasText("503"));
    // Signing in needs no place among the streams, so it must still work.
    EXPECT_FALSE(service.signIn().isEmpty());

    // An ended stream gives its place back.
    held.front()->socket.close();
    EXPECT_TRUE(waitUntil([&] { return held.front()->isClosed(); }));
    // Tried repeatedly, as the service may free the place a little after the client sees the
    // socket close.
    EXPECT_TRUE(
        waitUntil([&] { return handshake(service.url(), target, byHeader).startsWith("HTTP/1.1 101"); }));
}

TEST(Streams, HoldAShareOfTheConnectionsAtMost)
{
    // So few that the connections have room for two streams.
    LocalServiceProgram service({}, 20);
    const auto deepgram = [&] {
        QNetworkRequest request(service.variables()["NORVI_DEEPGRAM_URL"]
                                + "/v1/listen?encoding=linear16&sample_rate=16000");
        request.setRawHeader("Authorization",
                             "Token " + service.variables()["NORVI_DEEPGRAM_API_KEY"].toUtf8());
        return request;
    };
    std::vector<std::unique_ptr<Stream>> held;
    for (int stream = 0; stream < 2; ++stream) {
        held.push_back(std::make_unique<Stream>(deepgram()));
        ASSERT_TRUE(held.back()->isOpen());
    }
    // The third stream is within what a key may have, so it is the share of connections that
    // refuses it.
    const QByteArray refused =
        handshake(service.url(), "/v1/listen?encoding=linear16&sample_rate=16000",
                  "Authorization: Token " + service.variables()["NORVI_DEEPGRAM_API_KEY"].toUtf8() + "\r\n");
    EXPECT_THAT(QString(refused), HasText("503"));
    EXPECT_THAT(QString(refused), HasText("speech streams"));
    // Connections must be left over for the account service while the streams hold theirs.
    const QString token = service.signIn();
    EXPECT_EQ(service.call("GET", "/auth/mev2", token)["code"], 0);
}

TEST_F(Speech, ABacklogStallsNeitherOtherRequestsNorTheExit)
{
    Stream stream(deepgram());
    // The same sentence 150 times, sent in chunks of 1 MiB, gives the recogniser far more than it
    // can finish while the checks below run.
    stream.send(spokenPcm(kFirst).repeated(150), 1 << 20);
    stream.socket.sendTextMessage(kCloseStream);
    // Recognition is under way once a first message has come.
    ASSERT_TRUE(waitUntil([&] { return !stream.messages.empty(); }, kPatience));

    EXPECT_FALSE(service.signIn().isEmpty());
    EXPECT_EQ(transcribe(spokenPcm(kSecond)), kSecond);
    // Shows that the backlog was still being worked on during the checks above; had it ended, they
    // would prove nothing.
    EXPECT_TRUE(stream.isOpen());
    // Exit code 0 is expected although a stream is still in progress.
    EXPECT_EQ(service.program().terminate(), 0);
}

TEST_F(Speech, AnOversizedMessageEndsOnlyItsOwnStream)
{
    Stream stream(deepgram());
    // 9 MiB in one message is over the limit of 8 MiB.
    stream.socket.sendBinaryMessage(QByteArray(9 << 20, '\0'));
    stream.lastMessage();
    EXPECT_EQ(transcribe(spokenPcm(kFirst)), kFirst);
}

/// The service in this process, so that the test moves its clock through the rest after which the model goes.
class ModelAtRest : public testing::Test {
protected:
    ModelAtRest() { EXPECT_TRUE(service.start(0)); }

    QNetworkRequest deepgram() const
    {
        QNetworkRequest request(service.origin("ws")
                                + "/v1/listen?encoding=linear16&sample_rate=16000&interim_results=true");
        request.setRawHeader("Authorization", "Token " + service.credentials().deepgramKey.toUtf8());
        return request;
    }

    /// Waits for the last message, which a session sends before it hangs up on the next tick of the clock.
    Json endOf(Stream& stream)
    {
        // The fake clock does not move by itself, so waiting for the hang-up straight away would
        // run into the timeout. The last message has to come first, then a tick, then the hang-up.
        EXPECT_TRUE(waitUntil(
            [&] { return !stream.messages.empty() && stream.messages.back()["type"] == "Metadata"; },
            kPatience));
        // Runs what is due without moving the time, so the rest that a test measures afterwards
        // keeps its full length.
        clock.advance(0ms);
        return stream.lastMessage();
    }

    /// Waits until that many decoders are loaded, and for what they leave to do on this thread.
    bool hasLoaded(int count)
    {
        const bool isReached =
            waitUntil([&] { return service.recognizer().loadedDecoders() == count; }, kPatience);
        QCoreApplication::processEvents();
        return isReached;
    }

    // Declared before the service, which is built from the clock and the folder's path and so must
    // be destroyed before either.
    FakeClock clock;
    const QTemporaryDir folder;
    local::LocalService service{clock, folder.path(), {}};
};

TEST_F(ModelAtRest, StreamsThatArriveWhileItLoadsAreAnsweredAndItGoesAfterARest)
{
    const QByteArray audio = spokenPcm(kFirst);
    // The second round starts with no decoder loaded, so it shows that the model comes back after
    // it has gone.
    for (int round = 0; round < 2; ++round) {
        // Sent whole at once, so that the audio waits for the model.
        Stream first(deepgram());
        Stream second(deepgram());
        for (Stream* stream : {&first, &second}) {
            stream->send(audio, 1 << 20);
            stream->socket.sendTextMessage(kCloseStream);
        }
        EXPECT_EQ(endOf(first)["type"], "Metadata");
        EXPECT_EQ(endOf(second)["type"], "Metadata");
        EXPECT_EQ(first.deepgramTexts(true).join(' '), kFirst);
        EXPECT_EQ(second.deepgramTexts(true).join(' '), kFirst);

        ASSERT_TRUE(hasLoaded(1)); // one is kept for the next stream
        // One second short of the rest period the decoder must still be there; the next second
        // takes it away.
        clock.advance(local::Recognizer::kRestPeriod - 1s);
        EXPECT_TRUE(hasLoaded(1));
        clock.advance(1s);
        EXPECT_TRUE(hasLoaded(0));
    }
}

TEST_F(ModelAtRest, ARestTakesNothingFromAStreamInFlight)
{
    Stream held(deepgram());
    held.send(spokenPcm(kFirst));
    // An interim result shows that this stream has a decoder and is in the middle of its speech.
    ASSERT_TRUE(waitUntil([&] { return !held.deepgramTexts(false).isEmpty(); }, kPatience));

    // Another stream ends meanwhile, and so starts the rest.
    Stream passing(deepgram());
    passing.send(spokenPcm(kSecond));
    passing.socket.sendTextMessage(kCloseStream);
    EXPECT_EQ(endOf(passing)["type"], "Metadata");
    // One decoder works for `held`, and the other is idle since `passing` ended.
    ASSERT_TRUE(hasLoaded(2));
    // The rest takes only the idle decoder. Losing the busy one would cost `held` the words it has
    // already heard.
    clock.advance(local::Recognizer::kRestPeriod);
    EXPECT_TRUE(hasLoaded(1));

    held.send(kPause + spokenPcm(kSecond));
    held.socket.sendTextMessage(kCloseStream);
    EXPECT_EQ(endOf(held)["type"], "Metadata");
    EXPECT_EQ(held.deepgramTexts(true).join(' '), kFirst + ' ' + kSecond);
    // Now the decoder of `held` is idle in turn, and its own rest period begins.
    EXPECT_TRUE(hasLoaded(1));
    clock.advance(local::Recognizer::kRestPeriod);
    EXPECT_TRUE(hasLoaded(0));
}

} // namespace

} // namespace norvi
