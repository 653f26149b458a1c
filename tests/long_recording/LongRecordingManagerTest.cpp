/*
 * Follows recordings from the microphone through the history file to the cloud. The file is the
 * state that lasts: tests write it, launch the manager, act, and compare the file with what the
 * manager holds in memory. Recording time comes from the fake clock, while uploads finish
 * asynchronously, so their outcome has to be waited for.
 */
#include "long_recording/LongRecordingTest.h"
#include "util/FileUtils.h"

#include <QDir>
#include <QSignalSpy>

namespace norvi {
namespace {

using namespace testing;

class LongRecordings : public LongRecordingTest {
protected:
    LongRecordings() { inputs.start(); }

    // The file must be in place first, because the manager reads it when launched. If writing
    // fails, the assertion leaves just this function, and the test carries on without a launch.
    void launchWith(const Json& history)
    {
        ASSERT_TRUE(writePrivateFile(historyPath, encodeJson(history)));
        launch();
    }
    // Null if the file is missing or unreadable, which is not equal to the empty list of a tidy
    // history.
    Json stored() const { return parseJson(contentOf(historyPath)).value_or(Json()); }

    QStringList ids() const
    {
        QStringList all;
        for (const LongRecordingSession& session : manager->recordingSessions())
            all << session.id;
        return all;
    }

    // The clock alone sets the length; the silent bytes merely give the recorder something to
    // write.
    void record(Duration length)
    {
        manager->startRecording();
        sound.record(QByteArray(64000, 0));
        clock.advance(length);
        manager->stopRecording();
    }

    const QString historyPath = documentsDirectory() + "/lumora_long_recordings.json";
};

TEST_F(LongRecordings, ARecordingIsKeptUntilTheCloudHasIt)
{
    // Held back so that the "uploading" state can be examined on disk before the cloud answers.
    cloud.on(kUploadRoute, ScriptedReply::success(R"({"id": "7"})").held());
    launch();
    const QSignalSpy ticks(&*manager, &LongRecordingManager::recordingDurationChanged);
    const QSignalSpy samples(&*manager, &LongRecordingManager::audioSamplesReceived);
    const QSignalSpy succeeded(&*manager, &LongRecordingManager::longRecordingUploadSuccess);
    // Moves off the whole second to show that the file name keeps the fraction. The name is worked
    // out before record() moves the clock on.
    clock.advance(250ms);
    const QString name = QString::number(clock.dateTime().toSecsSinceEpoch()) + ".25.m4a";
    record(75950ms);
    // Time after the stop must add no ticks.
    clock.advance(1s);

    // 75950 ms hold 759 full steps of 100 ms. The last 50 ms bring no tick, hence the stored 75.9,
    // and 75 whole seconds are shown as 01:15.
    EXPECT_EQ(ticks.size(), 759);
    EXPECT_FALSE(samples.isEmpty());
    EXPECT_EQ(manager->formattedDuration(), "01:15");
    const Json entry = stored().at(0);
    const QString path = FileUtils::recordingsDirectory() + '/' + name;
    EXPECT_EQ(entry.value("audioFilePath", QString()), path);
    EXPECT_EQ(entry["status"], "uploading");
    EXPECT_EQ(entry["duration"], 75.9);
    EXPECT_THAT(cloud.waitForRequest().body,
                AllOf(HasText(contentOf(path)), HasText("16k_en"), HasText("org.example.Editor")));

    cloud.release();
    ASSERT_TRUE(waitUntil([&] { return !succeeded.isEmpty(); }));
    EXPECT_EQ(succeeded[0][0], "7");
    // Once the cloud has the recording, the entry, its audio and the current session all go.
    EXPECT_EQ(stored(), Json::array());
    EXPECT_FALSE(QFile::exists(path) || manager->currentSession());
}

TEST_F(LongRecordings, TheRecordersFallbackFileIsTheOneUploaded)
{
    // For this device the recorder writes a .wav instead of the usual .m4a, so the session must
    // take its path from the recorder and not from the name it planned.
    sound.plugIn({.name = "array", .description = "array", .rate = 20000, .channels = 16});
    inputs.selectDevice(inputs.fetchInputDevices().back());
    launch();
    record(1s);

    EXPECT_TRUE(manager->recordingSessions().at(0).audioFilePath.endsWith(".wav"));
    EXPECT_THAT(cloud.waitForRequest().body, HasText("WAVE"));
}

TEST_F(LongRecordings, WithoutAFileNoAttemptIsCounted)
{
    sound.refusesToStart = true;
    launch();
    record(1s);

    // The session is kept with its error, but the count stays at 0 because nothing was sent.
    EXPECT_EQ(stored().at(0)["lastError"], "音频文件不存在");
    EXPECT_EQ(stored().at(0)["uploadAttempts"], 0);
}

TEST_F(LongRecordings, AFailedUploadKeepsTheAudioAndARetrySucceeds)
{
    // The temporary server is gone at the end of this statement, leaving an address where nothing
    // listens.
    const QUrl nobody = ScriptedHttpServer().url();
    cloud.on(kUploadRoute, ScriptedReply{R"({"error": "down"})", 500});
    launchWith(Json::array({sessionWithAudio("a", Status::localSaved)}));
    // One unreachable server, then two replies of 500. The manager is rebuilt each time, so the
    // count of 3 below has to survive in the file.
    for (const QUrl& origin : {nobody, cloud.url(), cloud.url()}) {
        launch(origin);
        manager->resumePendingUploads();
        // From the second round on the file already says "upload_failed", so this wait means
        // something because resuming stores the new status before it returns.
        ASSERT_TRUE(waitUntil([this] { return stored().at(0)["status"] == "upload_failed"; }));
        EXPECT_EQ(contentOf(manager->session("a").value().audioFilePath), "a");
    }
    EXPECT_EQ(stored().at(0)["lastError"], "请求失败，状态码: 500");
    // The body was sent in full before the refusal came.
    EXPECT_EQ(stored().at(0)["uploadProgress"], 1.0);

    cloud.on(kUploadRoute, ScriptedReply::success("{}"));
    // After three attempts resuming leaves the session alone, so the count stays at 3. A retry by
    // hand is still allowed and makes it 4.
    manager->resumePendingUploads();
    EXPECT_EQ(stored().at(0)["uploadAttempts"], 3);
    manager->retryUpload("a");
    manager->retryUpload("a"); // it is under way
    EXPECT_EQ(stored().at(0)["uploadAttempts"], 4);
    EXPECT_TRUE(waitUntil([this] { return stored().empty(); }));
}

TEST_F(LongRecordings, ASessionDeletedDuringItsUploadStaysGone)
{
    cloud.on(kUploadRoute, ScriptedReply::success("{}"));
    launchWith(Json::array({sessionWithAudio("a", Status::completed)}));
    const QSignalSpy succeeded(&*manager, &LongRecordingManager::longRecordingUploadSuccess);
    const LongRecordingSession added = sessionWithAudio("b", Status::localSaved);
    // Goes to the front of the list; deleting an unknown id changes nothing.
    manager->addUploadedSession(added);
    manager->deleteSession("unknown");
    EXPECT_THAT(ids(), ElementsAre("b", "a"));

    manager->startUpload("b");
    // The upload is still running, so its result arrives for a session that no longer exists.
    manager->deleteSession("b");
    // An empty message is replaced by a general one, checked below.
    manager->handleUploadResult("a", "", false);
    // A deleted session sends no success signal to wait for, so the service's log line marks the
    // moment the reply has been handled.
    ASSERT_TRUE(waitUntil([this] { return log.text().contains("[LongRecording] 识别成功"); }));
    EXPECT_THAT(ids(), ElementsAre("a"));
    EXPECT_EQ(stored().at(0)["lastError"], "上传失败");
    EXPECT_FALSE(QFile::exists(added.audioFilePath));
    EXPECT_TRUE(succeeded.isEmpty());
}

TEST_F(LongRecordings, LoadingTidiesTheHistoryAndGathersItsAudio)
{
    // sessionWithAudio() first writes <id>.m4a under long_audio, and then the path is pointed
    // elsewhere. So "found" can be located by its name, and the name "clash" is already taken
    // there.
    const auto at = [this](const QString& id, const QString& path) {
        LongRecordingSession session = sessionWithAudio(id, Status::localSaved);
        session.audioFilePath = path;
        return session;
    };
    const LongRecordingSession uploaded = sessionWithAudio("uploaded", Status::uploaded);
    const QString clash = writeHomeFile("clash.m4a", "outside");
    launchWith({uploaded, sessionWithAudio("interrupted", Status::uploading, 3),
                at("gone", "/nowhere/long_audio/gone.m4a"), at("moved", writeHomeFile("stray.m4a", "stray")),
                at("found", "/nowhere/found.m4a"), at("clash", clash)});

    // "uploaded" is finished and leaves with its audio. "gone" is dropped although a file of that
    // name exists, as its lost path already named a long_audio folder.
    EXPECT_THAT(ids(), ElementsAre("interrupted", "moved", "found", "clash"));
    EXPECT_EQ(stored(), Json(manager->recordingSessions()));
    EXPECT_FALSE(QFile::exists(uploaded.audioFilePath));
    // An upload cannot outlive the program, so the status falls back to one from which it can
    // start again.
    EXPECT_EQ(manager->session("interrupted")->status, Status::localSaved);
    EXPECT_EQ(manager->session("moved")->audioFilePath, FileUtils::recordingsDirectory() + "/stray.m4a");
    EXPECT_EQ(contentOf(manager->session("found")->audioFilePath), "found");
    // Moving it would overwrite the other clash.m4a, so it stays outside.
    EXPECT_EQ(manager->session("clash")->audioFilePath, clash);
    EXPECT_TRUE(isPrivate(historyPath));
}

TEST_F(LongRecordings, AnUnreadableSessionIsSetAsideWithTheFileAndCostsOnlyItself)
{
    const Json good = sessionWithAudio("a", Status::localSaved);
    // An unknown status, null in place of a number and a time beyond the range of dates.
    for (const Json& change :
         {Json{{"status", "new"}}, Json{{"wordsCount", nullptr}}, Json{{"timestamp", 1e99}}}) {
        Json bad = good;
        bad.update(change);
        bad["id"] = "bad";
        launchWith({good, bad});
        EXPECT_THAT(ids(), ElementsAre("a"));
        // The copy holds the whole former file, good entry included, so nothing is lost by
        // dropping the bad one.
        EXPECT_EQ(contentOf(historyPath + ".damaged"), encodeJson({good, bad}));
        QFile::remove(historyPath + ".damaged");

        // With the copy removed, a second launch makes no new one: the history was rewritten
        // without the bad entry.
        launch();
        manager->addUploadedSession(sessionWithAudio("b", Status::localSaved));
        EXPECT_THAT(ids(), ElementsAre("b", "a"));
        EXPECT_FALSE(QFile::exists(historyPath + ".damaged"));
    }
}

TEST_F(LongRecordings, AHistoryThatIsNoListIsSetAsideWhole)
{
    // The entry inside is valid, but it is not searched for in an object; the history starts
    // empty.
    const Json content{{"sessions", Json::array({sessionWithAudio("a", Status::localSaved)})}};
    launchWith(content);
    manager->addUploadedSession(sessionWithAudio("b", Status::localSaved));
    EXPECT_THAT(ids(), ElementsAre("b"));
    EXPECT_EQ(contentOf(historyPath + ".damaged"), encodeJson(content));
}

TEST(LongRecordingSession, KeepsItsStoredFormAndCountsFrom2001)
{
    const Json entry =
        Json::parse(R"({"id": "a", "timestamp": 86400.5, "audioFilePath": "/a", "recognizedText": "t",
        "duration": 1.5, "status": "upload_failed", "uploadAttempts": 2, "lastError": "e", "wordsCount": 3})");
    const LongRecordingSession session = decodeJson<LongRecordingSession>(entry).value();

    // Seconds are counted from the start of 2001 in UTC: 86400.5 is one day and half a second, so
    // January 2 at 00:00:00.500.
    EXPECT_EQ(session.timestamp.toUTC().toString(Qt::ISODateWithMs), "2001-01-02T00:00:00.500Z");
    EXPECT_EQ(Json(session), entry);
}

} // namespace
} // namespace norvi
