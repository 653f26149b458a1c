/*
 * Takes spoken words from a microphone or a picked file through norvi-local to the history page,
 * then copies, exports and deletes them and checks that nothing is left. The service and the
 * recorder run as separate programs, while the language model is played by the scripted cloud
 * server. Recorder and page meet through the saved history and the service, so the recorder must
 * have ended before the history opens. The steps shared by two of the tests expect a single
 * recording in the list.
 */
#include "config/ServiceAddresses.h"
#include "support/LocalServiceProgram.h"
#include "support/Paths.h"
#include "support/SpokenAudio.h"
#include "ui/history/HistoryPageTest.h"

#include <QLineEdit>

namespace norvi {
namespace {

using namespace testing;

constexpr auto kWords = "good morning how are you today";

/// From the microphone or a file to the page, through the real norvi-local.
class HistoryJourney : public HistoryPageTest {
protected:
    HistoryJourney()
    {
        // The answer is JSON within JSON: a chat completion carries its message as a string, so
        // the object is dumped into the content field.
        cloud.on("POST /v1/chat/completions", [](const ReceivedRequest&) {
            const Json answer{{"processed_text", "Good morning! How are you today?"},
                              {"topic", "A greeting"},
                              {"summary", "Someone says hello."},
                              {"keywords", {"morning", "politeness"}}};
            const Json choice{{"message", {{"content", answer.dump()}}}};
            return ScriptedReply{encodeJson({{"choices", Json::array({choice})}})};
        });
        signIn(token);
        settings.set(TextSetting{kLoginToken.key}, token); // norvi-dev moves it into its keyring
    }

    void openTheHistory()
    {
        launch(local.url());
        open();
    }

    void openCopyExportAndDelete()
    {
        // Recognition takes real time, hence the long wait. Just one word is looked for, and the
        // full text is then read from the cache, so the test does not depend on the exact wording
        // recognised.
        ASSERT_TRUE(
            waitUntil([this] { return evaluate("document.body.innerText").contains("morning"); }, 90s));
        const QString text = coordinator->bridge().server().serverHistoryCache().at(0).text;
        ASSERT_TRUE(click(".open") && click("#copy") && copies(text));

        ASSERT_TRUE(click("#export"));
        QFileDialog* panel = filePanel();
        ASSERT_TRUE(panel);
        const QString path = panel->selectedFiles().value(0);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // panel's own version still runs.
        static_cast<QDialog*>(panel)->accept();
        EXPECT_EQ(contentOf(path), text.toUtf8());
        ASSERT_TRUE(user->sees("文本已导出到：" + QFileInfo(path).fileName()));
        ASSERT_TRUE(user->click("确定"));
        // click() asks the page what lies over an element and cannot see a message box of the
        // window, so the box has to be gone first.
        ASSERT_TRUE(user->seesNo("确定"));

        ASSERT_TRUE(click("#ai") && shows("Someone says hello.") && shows("politeness"));
        EXPECT_TRUE(shows("Good morning! How are you today?"));

        ASSERT_TRUE(click("#delete") && click("#confirm") && returnsToTheList() && shows("没有可显示的录音"));
        // The deletion must reach the server's list, the saved history, the stored audio and the
        // temporary files, which the base class has directed to the home directory.
        EXPECT_EQ(local.call("GET", "/qasr/long_history/1/20", token)["data"]["list"], Json::array());
        EXPECT_EQ(contentOf(RecordingHistoryFile::defaultPath()), "[]\n");
        EXPECT_THAT(QDir(documentsDirectory() + "/long_audio").entryList(QDir::Files), IsEmpty());
        EXPECT_THAT(QDir::temp().entryList({"upload_*"}), IsEmpty());
    }

    // The order of these members matters: the token comes from the running service, and both exist
    // before the constructor's body signs in with it.
    LocalServiceProgram local{{{"NORVI_LOCAL_LLM_URL", cloud.url("/v1/chat/completions").toString()},
                               {"NORVI_LOCAL_LLM_MODEL", "any"}}};
    const QString token = local.signIn();
    // The blank and the # would break a path that is passed on as an unescaped URL.
    const QString speech = writeHomeFile("greeting #1.wav", spokenWav(kWords));
};

TEST_F(HistoryJourney, ARecordingOfTheMicrophone)
{
    Program recording(programPath("norvi-dev"), {"long-record", "600"}, local.variables());
    ASSERT_TRUE(recording.waitForOutput("长录制已开始"));
    // paplay returns when it has played the speech, so the recording is not ended too early.
    ASSERT_EQ(Program("paplay", {"--device=microphone_feed", speech}).wait(), 0);
    EXPECT_EQ(Program(programPath("norvi-dev"), {"screen", "history"}).wait(), EXIT_FAILURE)
        << "it is in use";
    ASSERT_EQ(recording.terminate(), 0) << recording.output().toStdString();

    openTheHistory();
    openCopyExportAndDelete();
}

TEST_F(HistoryJourney, APickedFile)
{
    openTheHistory();
    ASSERT_TRUE(shows("没有可显示的录音") && click("#upload"));
    QFileDialog* panel = filePanel();
    ASSERT_TRUE(panel);
    // The panel leaves its name field alone while that has the focus, which it may already have been given.
    auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    name->setText(speech);
    ASSERT_EQ(panel->selectedFiles(), QStringList(speech));
    static_cast<QDialog*>(panel)->accept();

    openCopyExportAndDelete();
}

TEST_F(HistoryJourney, AnUploadThatWasKilledIsResumed)
{
    // Holding the reply makes the kill fall in the middle of the upload. A killed process cannot
    // tidy up, so the saved status stays "uploading" and the next start has to pick it up.
    cloud.on(kUploadRoute, ScriptedReply::success().held());
    Program recording(programPath("norvi-dev"), {"long-record", "1"},
                      {{kCloudUrlVariable, cloud.url().toString()}});
    cloud.waitForRequest(kUploadRoute);
    recording.process().kill();
    // The process must be gone before the next one starts, since the history cannot be opened
    // while a recorder has it in use.
    recording.wait();
    ASSERT_THAT(contentOf(RecordingHistoryFile::defaultPath()), HasText(R"("status":"uploading")"));

    Program history(programPath("norvi-dev"), {"screen", "history"}, local.variables());
    ASSERT_TRUE(history.waitForOutput("上传成功，已从本地移除会话")) << history.output().toStdString();
    EXPECT_EQ(local.call("GET", "/qasr/long_history/1/20", token)["data"]["list"].size(), 1);
}

} // namespace
} // namespace norvi
