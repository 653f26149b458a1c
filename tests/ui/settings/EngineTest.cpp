/*
 * Follows a model from its download to its loading, and the choice between local and cloud
 * recognition. A scripted server plays the model host, the catalogue is a file in the home
 * directory, and two spies record what the reporter announces. Downloads run in the fixture's
 * manager and not in the page, which is why a test can reopen the page in the middle of one.
 */
#include "SettingsPage.h"
#include "support/ToneModel.h"
#include "ui/settings/ModelDownloadReporter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

namespace norvi {
namespace {

class Engine : public SettingsPage {
protected:
    // The members of the base and the folder below are ready before this body runs, so the
    // server's address and the path can go into the catalogue file. It must be written before
    // open() for the page to offer the model.
    Engine()
    {
        AvailableModel model{.id = "tiny", .name = "Tiny", .installPath = folder};
        for (const char* name : {"model.onnx", "tokens.json"})
            model.files.push_back({.name = name, .url = server.url("/").toString() + name, .required = true});
        QDir::home().mkdir("localASR");
        writeHomeFile("localASR/available_models.json", encodeJson({{"models", Json::array({model})}}));
        // No reply is set for tokens.json here. A test either scripts it or relies on the 404 that
        // makes the download fail.
        server.on("GET /model.onnx", {"weights"});
        settings.set(kLocalAsrEnabled, true);
    }

    const QString folder = QDir::homePath() + "/models/tiny";
    ModelDownloadReporter reporter{downloads};
    QSignalSpy successes{&reporter, &ModelDownloadReporter::succeeded};
    QSignalSpy failures{&reporter, &ModelDownloadReporter::failed};
};

TEST_F(Engine, ADownloadShowsItsProgressOutlivesThePageAndEndsInstalled)
{
    // Holding back the second file stops the download at one file of two, hence 50%. Counted in
    // bytes it would be 7 of 9.
    server.on("GET /tokens.json", ScriptedReply{"[]"}.held());
    open();
    click("Download Tiny");
    ASSERT_TRUE(comesToShow("50%"));
    // A second request during a download starts nothing and leaves just a line in the log.
    page->localEngine()->downloadModel(0);
    EXPECT_THAT(log.text(), HasText("[Settings] 已有下载任务进行中"));

    // A new page with a new view model picks up the progress of the download still running.
    open();
    EXPECT_TRUE(shows("50%"));
    server.waitForRequest("GET /tokens.json");
    server.release();
    ASSERT_TRUE(comesToShow("Installed"));
    EXPECT_TRUE(shows("Active") && shows(folder));
    ASSERT_EQ(successes.size(), 1);
    EXPECT_THAT(successes[0][1].toString(), HasText("to:\n" + folder + "\n\n"));

    click("Copy path");
    click("Open the folder of Tiny");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), folder);
    EXPECT_THAT(desktop.opened, testing::ElementsAre("file://" + folder));
}

TEST_F(Engine, AMissingFileFailsTheDownloadWhichIsOfferedAgain)
{
    open();
    click("Download Tiny");
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures[0], QVariantList({"Download Failed", "下载失败: HTTP 404"}));
    EXPECT_TRUE(shows("Download"));

    // The reopened page must not take a folder with an unfinished download for an installed model.
    open();
    EXPECT_TRUE(shows("Download"));
    EXPECT_FALSE(shows("Installed") || shows("Active"));
}

TEST_F(Engine, TheLocalTabLoadsTheModelAndTheCloudTabFreesIt)
{
    settings.set(kLocalModelPath, tones::installModel() + "/model_quant.onnx");
    open();
    // Opening the page on the local tab does not load the model; the click on the tab does.
    EXPECT_FALSE(localAsr.isModelLoaded());
    click("Local Model");
    EXPECT_TRUE(waitUntil([&] { return localAsr.isModelLoaded(); }));
    click("Local Model");
    EXPECT_THAT(log.text(), HasText("模型已加载或正在加载中，跳过预加载"));

    click("Cloud Model");
    // Freeing is done by the time the click returns, so it is checked at once, while loading is
    // awaited.
    EXPECT_FALSE(localAsr.isModelLoaded());
    click("Local Model");
    EXPECT_TRUE(waitUntil([&] { return localAsr.isModelLoaded(); }));
}

TEST_F(Engine, TheCloudTabStoresItsChoicesAndNamesTheEngineTheyRouteTo)
{
    const QString tencent = "Active: 🇨🇳 Tencent Cloud ASR (Best for Chinese & Cantonese)";
    const QString deepgram = "Active: 🌐 Deepgram Nova-3 (Best for English & Global)";
    const auto chinese = std::ranges::find_if(languages.languages(), [](const RecognitionLanguage& language) {
        return language.value.contains("zh");
    });
    open();
    EXPECT_TRUE(shows("Dictation always streams to the speech service.") && shows("Online"));

    click("Cloud Model");
    EXPECT_FALSE(settings.get(kLocalAsrEnabled));
    ASSERT_TRUE(waitUntil([&] { return shows(deepgram) && !shows("Model Management"); }));
    // Under automatic routing the language decides the engine. The fixed routing chosen next wins
    // over the language, which is still Chinese.
    choose("Recognition Language", chinese->name);
    EXPECT_TRUE(shows(tencent));
    choose("Engine Routing", "Deepgram (Overseas)");
    EXPECT_TRUE(shows(deepgram));

    choose("Output Language", chinese->name);
    // The key picker appears once its switch is on.
    EXPECT_FALSE(shows("Key Type"));
    click("Over Over Trigger");
    choose("Key Type", "Ctrl+Enter");
    EXPECT_EQ(settings.get(kOutputLanguage), chinese->value);
    EXPECT_EQ(settings.get(kOverOverKey), "ctrl_enter");

    click("Local Model");
    EXPECT_TRUE(settings.get(kLocalAsrEnabled));
}

} // namespace
} // namespace norvi
