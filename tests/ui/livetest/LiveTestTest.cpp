#include "asr/Recognition.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/ScriptedSpeechServer.h"
#include "ui/livetest/TencentRealtimeTestViewModel.h"

#include <QUrlQuery>

namespace norvi {
namespace {

struct LiveTest : testing::Test {
    LiveTest()
    {
        asr.pointAt({{kTencentUrlVariable, "ws://" + server.host()},
                     {"NORVI_TENCENT_APP_ID", "125"},
                     {"NORVI_TENCENT_SECRET_ID", "AKIDabcdefgh1234"},
                     {"NORVI_TENCENT_SECRET_KEY", "key"}});
    }

    QString shown(const char* name) const { return page.property(name).toString(); }

    bool ends() const
    {
        return waitUntil([this] { return !page.isRunning(); });
    }

    FakeClock clock;
    FakeSoundServer sound;
    ScriptedSpeechServer server;
    Recognition asr{clock, sound};
    TencentRealtimeTestViewModel page{asr.factory, asr.credentials, clock};
};

TEST_F(LiveTest, ShowsTheSessionUpToItsFinalText)
{
    EXPECT_EQ(page.credentialSummary(), "appId=125, secretId=AKID****1234");
    page.setProperty("engineModelType", "16k_zh_en_speaker_2.0");
    page.start();
    EXPECT_EQ(shown("statusText"), "Listening...");
    server.accept();
    EXPECT_EQ(QUrlQuery(server.peer->requestUrl()).queryItemValue("engine_model_type"),
              "16k_zh_en_speaker_2.0");
    server.say(R"({"code":0,"result":{"slice_type":2,"index":0,"start_time":0,"end_time":1,)"
               R"("voice_text_str":"你好"}})");
    EXPECT_TRUE(waitUntil([this] { return shown("partialText") == "你好"; }));

    page.stop();
    clock.advance(250ms);
    server.settle();
    server.say(R"({"code":0,"final":1})");
    ASSERT_TRUE(ends());
    EXPECT_EQ(shown("finalText"), "你好");
    EXPECT_EQ(shown("statusText"), "Recognition Succeeded");
    EXPECT_EQ(shown("elapsedText"), "0.25s");
    EXPECT_EQ(shown("voiceId").size(), 36);
    EXPECT_EQ(page.property("stableSentenceCount"), 1);
    EXPECT_FALSE(sound.isRecording());
}

TEST_F(LiveTest, AFailureAndAnEmptyResultAreShownUntilTheReset)
{
    asr.pointAt({{"NORVI_TENCENT_APP_ID", " "}});
    page.start();
    ASSERT_TRUE(ends());
    EXPECT_EQ(shown("errorText"), "Configuration error: QCloudAppID 为空");
    EXPECT_EQ(shown("statusText"), "Recognition Failed");
    page.reset();
    EXPECT_EQ(shown("errorText"), "");
    EXPECT_EQ(shown("statusText"), "Ready");
    EXPECT_EQ(shown("elapsedText"), "--");

    asr.pointAt({{"NORVI_TENCENT_APP_ID", "125"}});
    page.start();
    server.accept();
    server.say(R"({"code":0,"final":1})");
    ASSERT_TRUE(ends());
    EXPECT_EQ(shown("statusText"), "Finished, no text returned");
    EXPECT_EQ(shown("finalText"), "");
    EXPECT_FALSE(sound.isRecording());
}

} // namespace
} // namespace norvi
