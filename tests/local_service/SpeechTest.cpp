#include "local_service/LocalService.h"
#include "support/FakeClock.h"
#include "support/LocalServiceProgram.h"
#include "support/SpokenAudio.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QWebSocket>

#include <numeric>

namespace norvi {

namespace {

using testing::ElementsAre;

using Parameters = QMap<QString, QString>;

const QString kFirst = "good morning how are you today";
const QString kSecond = "we will meet again next week";
const QByteArray kPause(32000, '\0');
constexpr auto kCloseStream = R"({"type": "CloseStream"})";
constexpr auto kPatience = 90s;

class Stream {
public:
    explicit Stream(const QNetworkRequest& request)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages.push_back(parseJson(text.toUtf8()).value());
        });
        socket.open(request);
        EXPECT_TRUE(waitUntil([this] { return isOpen() || isClosed(); }));
    }

    bool isOpen() const { return socket.state() == QAbstractSocket::ConnectedState; }
    bool isClosed() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    void send(const QByteArray& audio, qsizetype chunkSize = 1280)
    {
        for (qsizetype start = 0; start < audio.size(); start += chunkSize)
            socket.sendBinaryMessage(audio.mid(start, chunkSize));
    }

    /// Waits for the service to hang up.
    Json lastMessage()
    {
        EXPECT_TRUE(waitUntil([this] { return isClosed(); }, kPatience));
        return messages.empty() ? Json() : messages.back();
    }

    /// The texts at `text` of the messages that have `value` at `mark`.
    QStringList texts(const char* text, const char* mark, const Json& value) const
    {
        QStringList found;
        for (const Json& message : messages) {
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
        return texts("/sentences/sentence", "/sentences/sentence_type", type);
    }

    std::vector<Json> messages;
    QWebSocket socket;
};

int wordErrors(const QStringList& said, const QStringList& heard)
{
    std::vector<int> row(heard.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QString& word : said) {
        int diagonal = row[0]++;
        for (qsizetype index = 0; index < heard.size(); ++index) {
            const int cost =
                std::min({diagonal + (word != heard[index]), row[index] + 1, row[index + 1] + 1});
            diagonal = std::exchange(row[index + 1], cost);
        }
    }
    return row.back();
}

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

    /// `signedToo` changes parameters before signing, `afterwards` after.
    QNetworkRequest tencent(const Parameters& signedToo = {}, const Parameters& afterwards = {}) const
    {
        Parameters parameters{{"engine_model_type", "16k_en"},
                              {"expired", QString::number(QDateTime::currentSecsSinceEpoch() + 3600)},
                              {"hotword_list", "北京|10,C++&=%41|8"},
                              {"secretid", variable("TENCENT_SECRET_ID")},
                              {"voice_format", "1"},
                              {"voice_id", "voice"}};
        const auto address = [&](bool isEncoded) {
            QStringList pairs;
            for (const auto& [key, value] : parameters.asKeyValueRange())
                pairs += key + '=' + (isEncoded ? QString(QUrl::toPercentEncoding(value)) : value);
            return service.url().authority() + "/asr/v2/" + variable("TENCENT_APP_ID") + '?'
                   + pairs.join('&');
        };
        parameters.insert(signedToo);
        const QByteArray signature = QMessageAuthenticationCode::hash(
            address(false).toUtf8(), variable("TENCENT_SECRET_KEY").toUtf8(), QCryptographicHash::Sha1);
        parameters.insert("signature", signature.toBase64());
        parameters.insert(afterwards);
        return QNetworkRequest("ws://" + address(true));
    }

    QString transcribe(const QByteArray& audio, qsizetype chunkSize = 1280)
    {
        Stream stream(deepgram());
        stream.send(audio, chunkSize);
        stream.socket.sendTextMessage(kCloseStream);
        EXPECT_EQ(stream.lastMessage()["type"], "Metadata");
        return stream.deepgramTexts(true).join(' ');
    }

    QString variable(const QString& name) const { return service.variables()["NORVI_" + name]; }

    LocalServiceProgram service;
};

TEST_F(Speech, DeepgramAnswersAsTheAudioArrives)
{
    Stream stream(deepgram());
    stream.send(spokenPcm(kFirst));
    EXPECT_TRUE(waitUntil([&] { return !stream.deepgramTexts(false).isEmpty(); }, kPatience));
    stream.socket.sendTextMessage(R"({"type": "Finalize"})");
    EXPECT_TRUE(waitUntil([&] { return !stream.deepgramTexts(true).isEmpty(); }, kPatience));
    stream.send(kPause + spokenPcm(kSecond));
    stream.socket.sendTextMessage(kCloseStream);

    EXPECT_EQ(stream.lastMessage()["type"], "Metadata");
    EXPECT_EQ(stream.deepgramTexts(true).join(' '), kFirst + ' ' + kSecond);
    EXPECT_EQ(stream.socket.closeCode(), QWebSocketProtocol::CloseCodeNormal);
}

TEST_F(Speech, TencentEndsASentenceAtEachPause)
{
    Stream stream(tencent({{"engine_model_type", "16k_zh_en_speaker_2.0"}}));
    stream.send(spokenPcm(kFirst) + kPause + spokenPcm(kSecond));
    stream.socket.sendTextMessage(R"({"type":"end"})");

    EXPECT_EQ(stream.lastMessage()["final"], 1);
    EXPECT_THAT(stream.tencentTexts(1), ElementsAre(kFirst, ' ' + kSecond));
    EXPECT_FALSE(stream.tencentTexts(0).isEmpty());
}

TEST_F(Speech, OneStreamLeavesNothingToTheNext)
{
    const QByteArray audio = spokenPcm(kFirst);
    {
        Stream dropped(deepgram());
        dropped.send(spokenPcm(kSecond));
        ASSERT_TRUE(waitUntil([&] { return !dropped.messages.empty(); }, kPatience));
        dropped.socket.abort();
    }
    EXPECT_EQ(transcribe({}), "");
    EXPECT_EQ(transcribe(kPause), "");
    EXPECT_EQ(transcribe(audio, 333), kFirst);
    EXPECT_EQ(transcribe(kPause + audio + kPause, 1 << 20), kFirst);
}

TEST_F(Speech, MostWordsOfHumanSpeechAreRight)
{
    const QString folder = "/usr/share/pocketsphinx/test/data/librivox/";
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
    ASSERT_GT(words, 50);
    EXPECT_LE(double(errors) / words, 0.4);
}

TEST_F(Speech, DeepgramRefusesAWrongKeyAndWhatItCannotDo)
{
    for (const QString& authorization :
         {QString(), QString("Token"), "Token " + variable("TENCENT_SECRET_KEY")}) {
        QNetworkRequest request = deepgram();
        request.setRawHeader("Authorization", authorization.toUtf8());
        Stream stream(request);
        EXPECT_TRUE(stream.isClosed());
    }

    const std::pair<const char*, const char*> cases[] = {
        {"language=zh", "English only"}, {"sample_rate=8000", "16000"}, {"language=en-GB", "text message"}};
    for (const auto& [query, reason] : cases) {
        Stream stream(deepgram(query));
        stream.socket.sendTextMessage("{");
        Json error = stream.lastMessage();
        EXPECT_EQ(error["type"], "Error");
        EXPECT_THAT(error.value("description", QString()), HasText(reason));
    }
}

TEST_F(Speech, TencentRefusesAWrongSignatureAndWhatItCannotDo)
{
    const std::tuple<QNetworkRequest, int, const char*> cases[] = {
        {tencent({}, {{"signature", ""}}), 4002, "wrong"},
        {tencent({}, {{"voice_id", "another"}}), 4002, "wrong"},
        {tencent({{"secretid", "another"}}), 4002, "wrong"},
        {tencent({{"expired", "1000"}}), 4002, "expired"},
        {tencent({{"engine_model_type", "16k_zh"}}), 4001, "English only"},
        {tencent({{"voice_format", "8"}}), 4001, "PCM"},
    };
    const QByteArray audio = spokenPcm(kFirst);
    for (const auto& [request, code, reason] : cases) {
        Stream stream(request);
        stream.send(audio);
        Json error = stream.lastMessage();
        EXPECT_EQ(stream.messages.size(), 1U);
        EXPECT_EQ(error["code"], code);
        EXPECT_THAT(error.value("message", QString()), HasText(reason));
    }
}

TEST_F(Speech, ABacklogStallsNeitherOtherRequestsNorTheExit)
{
    Stream stream(deepgram());
    stream.send(spokenPcm(kFirst).repeated(150), 1 << 20);
    stream.socket.sendTextMessage(kCloseStream);
    ASSERT_TRUE(waitUntil([&] { return !stream.messages.empty(); }, kPatience));

    EXPECT_FALSE(service.signIn().isEmpty());
    EXPECT_EQ(transcribe(spokenPcm(kSecond)), kSecond);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_EQ(service.program().terminate(), 0);
}

TEST_F(Speech, AnOversizedMessageEndsOnlyItsOwnStream)
{
    Stream stream(deepgram());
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
        EXPECT_TRUE(waitUntil(
            [&] { return !stream.messages.empty() && stream.messages.back()["type"] == "Metadata"; },
            kPatience));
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

    FakeClock clock;
    const QTemporaryDir folder;
    local::LocalService service{clock, folder.path(), {}};
};

TEST_F(ModelAtRest, StreamsThatArriveWhileItLoadsAreAnsweredAndItGoesAfterARest)
{
    const QByteArray audio = spokenPcm(kFirst);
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
    ASSERT_TRUE(waitUntil([&] { return !held.deepgramTexts(false).isEmpty(); }, kPatience));

    // Another stream ends meanwhile, and so starts the rest.
    Stream passing(deepgram());
    passing.send(spokenPcm(kSecond));
    passing.socket.sendTextMessage(kCloseStream);
    EXPECT_EQ(endOf(passing)["type"], "Metadata");
    ASSERT_TRUE(hasLoaded(2));
    clock.advance(local::Recognizer::kRestPeriod);
    EXPECT_TRUE(hasLoaded(1));

    held.send(kPause + spokenPcm(kSecond));
    held.socket.sendTextMessage(kCloseStream);
    EXPECT_EQ(endOf(held)["type"], "Metadata");
    EXPECT_EQ(held.deepgramTexts(true).join(' '), kFirst + ' ' + kSecond);
    EXPECT_TRUE(hasLoaded(1));
    clock.advance(local::Recognizer::kRestPeriod);
    EXPECT_TRUE(hasLoaded(0));
}

} // namespace

} // namespace norvi
