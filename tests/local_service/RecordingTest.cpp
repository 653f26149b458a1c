#include "ServiceTest.h"
#include "api/QASRService.h"
#include "media/AudioFileWriter.h"
#include "media/AudioPreprocessor.h"
#include "support/SpokenAudio.h"

#include <QDir>

namespace norvi {

namespace {

const QString kWords = "good morning how are you today";

QByteArray asM4a(const QByteArray& pcm)
{
    const QString path = QDir::homePath() + "/recording.m4a";
    const auto writer = AudioFileWriter::create(path, {.bitRate = 48000}).value();
    EXPECT_TRUE(writer->write(AudioPreprocessor::pcm16ToFloat(pcm)));
    EXPECT_TRUE(writer->finish());
    return contentOf(path);
}

class Recordings : public ServiceTest {
protected:
    QString uploadLong(const QByteArray& audio)
    {
        return upload("/qasr/recognize_long", audio)["data"]["id"];
    }

    Json transcribed(const QString& id)
    {
        Json detail;
        EXPECT_TRUE(waitUntil(
            [&] { return !(detail = call("GET", "/qasr/long_audio/" + id)["data"]).contains("status"); },
            120s));
        return detail;
    }
};

TEST_F(Recordings, AFileIsRecognisedAndItsRecordUpdatedByItsOwnerAlone)
{
    QASRService files(client);
    const RecognizeAudioFileRequest request{
        .fileType = "wav", .over_over = true, .audioData = spokenWav(kWords + " over over")};
    const RecognizeAudioFileResponse heard =
        resultOf(files, &QASRService::recognizeAudioFile, request).value();
    EXPECT_EQ(heard.text, kWords);
    EXPECT_EQ(heard.over_over, true);

    const Json update{{"id", *heard.id}, {"words_count", 6}};
    EXPECT_THAT(service.call("POST", "/qasr/recognize/update", service.signIn("eve@example.com"), update),
                IsRefusal(404, "record"));
    call("POST", "/qasr/recognize/update", update);
    call("POST", "/qasr/recognize/update", update);
    call("POST", "/qasr/recognize/update", {{"id", *heard.id}, {"app_name", "Vim"}});
    EXPECT_EQ(call("GET", "/auth/mev2")["data"]["generate_words_total"], 6);
}

TEST_F(Recordings, ALongOneIsTranscribedKeptAndDeletedByItsOwnerAlone)
{
    const QByteArray pcm = spokenPcm(kWords);
    EXPECT_THAT(upload("/qasr/recognize_long", asM4a(pcm), "16k_zh"), IsRefusal(400, "English only"));
    const QString id = uploadLong(asM4a(pcm));
    const QString path = "/qasr/long_audio/" + id;
    const Json detail = transcribed(id);
    EXPECT_EQ(detail["text"], Json(kWords));
    EXPECT_EQ(detail["words_count"], 6);
    EXPECT_NEAR(detail["audio_duration"].get<double>(), double(pcm.size()) / 32000, 0.2);
    EXPECT_LT(
        std::abs(QDateTime::fromString(detail["created_at"], Qt::ISODateWithMs).secsTo(clock.dateTime())),
        600);

    const QString other = service.signIn("eve@example.com");
    EXPECT_THAT(service.call("GET", path, other), IsRefusal(404, "recording"));
    EXPECT_THAT(service.call("DELETE", path, other), IsRefusal(404, "recording"));
    EXPECT_THAT(service.call("POST", "/qasr/long_audio/ai/" + id, other), IsRefusal(404, "recording"));
    EXPECT_EQ(service.call("GET", "/qasr/long_history/1/20", other)["data"]["list"], Json::array());

    EXPECT_EQ(call("DELETE", path)["code"], 0);
    EXPECT_THAT(call("GET", path), IsRefusal(404, "recording"));
    EXPECT_TRUE(QDir(service.dataFolder() + "/recordings").isEmpty());
}

TEST_F(Recordings, ALongOneIsAsLongAsItsAudioInEachFormat)
{
    const QByteArray pcm = spokenPcm(kWords);
    const double seconds = double(pcm.size()) / 32000;
    for (const auto& [audio, tolerance] : {std::pair(spokenWav(kWords), 0.001), std::pair(asM4a(pcm), 0.2)}) {
        const Json detail = call("GET", "/qasr/long_audio/" + uploadLong(audio))["data"];
        EXPECT_NEAR(detail["audio_duration"].get<double>(), seconds, tolerance);
    }
}

TEST_F(Recordings, HistoryComesInPagesNewestFirst)
{
    const QByteArray silence = asM4a(QByteArray(16000, '\0'));
    const QStringList ids{uploadLong(silence), uploadLong(silence), uploadLong(silence)};

    Json first = call("GET", "/qasr/long_history/1/2")["data"];
    Json second = call("GET", "/qasr/long_history/2/2")["data"];
    EXPECT_EQ((Json{first["list"][0]["id"], first["list"][1]["id"], second["list"].back()["id"]}),
              (Json{ids[2], ids[1], ids[0]}));
    EXPECT_EQ((Json{first["has_more"], second["has_more"], first["page_count"]}), (Json{true, false, 2}));
    EXPECT_THAT(call("GET", "/qasr/long_history/0/x"), IsRefusal(400, "Pages"));
}

TEST_F(Recordings, OthersAreServedDuringATranscriptionAndAKillOnlyDelaysIt)
{
    constexpr int kRepeats = 12;
    MultipartForm form;
    form.addAudio("m4a", asM4a((spokenPcm(kWords) + QByteArray(32000, '\0')).repeated(kRepeats)));
    HttpRequest request = client.authorizedRequest("POST", "/qasr/recognize_long").value();
    request.headers.insert(kContentTypeHeader, form.contentType());
    request.body = form.body();
    http.send(request, [](const Result<HttpResponse>&) {});

    Json list;
    ASSERT_TRUE(
        waitUntil([&] { return !(list = call("GET", "/qasr/long_history/1/1")["data"]["list"]).empty(); }));
    EXPECT_EQ(list[0]["status"], "processing");
    service.killAndRestart();
    const QString text = transcribed(list[0]["id"])["text"];
    EXPECT_EQ(text.count("good morning"), kRepeats) << text.toStdString();
}

} // namespace

} // namespace norvi
