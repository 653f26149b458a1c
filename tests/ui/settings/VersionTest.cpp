/*
 * Tests the update check, the notice that follows from it, and the developer card hidden behind
 * taps on the version. The server's answer is a valid reply with small changes merged in, and a
 * helper runs one whole check from click to finish. Opening the page starts a check of its own, so
 * a further one has to wait until that is over. Tap runs and messages are timed by the fake clock.
 */
#include "SettingsPage.h"
#include "util/Product.h"

namespace norvi {
namespace {

using testing::ElementsAre;

constexpr auto kCheck = "GET /app/check";
constexpr auto kNotice = "New version available: 2.0.0";
constexpr auto kDeveloperCard = "Developer / ASR Engine Provider";

Json updateReply(const Json& changes = Json::object())
{
    Json reply = R"({"code": 0, "msg": "", "data": {"is_need_update": true, "focus_update": false,
        "update_url": "", "update_desc": "<b>Faster</b>", "update_version": "2.0.0"}})"_json;
    // A merge patch goes into nested objects and removes a key whose value is null. Setting
    // is_need_update therefore keeps the other data fields, while a null for data drops them all.
    reply.merge_patch(changes);
    return reply;
}

class Version : public SettingsPage {
protected:
    void checkAgain(const ScriptedReply& reply)
    {
        // Lets a check that is still running end first, since a click during it would send no
        // request of its own.
        ASSERT_TRUE(waitUntil([&] { return !page->version()->isCheckingUpdate(); }));
        server.on(kCheck, reply);
        click("Check for updates");
        // The flag must be up as soon as the click returns; otherwise the wait below could pass
        // before the check began.
        ASSERT_TRUE(page->version()->isCheckingUpdate());
        ASSERT_TRUE(waitUntil([&] { return !page->version()->isCheckingUpdate(); }));
    }

    void tapVersion(int times, Duration pause = 0ms)
    {
        for (int tap = 0; tap < times; ++tap) {
            // The pause comes before each tap, so it also separates the first one from the call
            // before.
            clock.advance(pause);
            click("Current Version: " + productVersion());
        }
    }
};

TEST_F(Version, OpeningThePageAsksOnceAndShowsTheUpdateAsPlainText)
{
    server.on(kCheck, ScriptedReply{encodeJson(updateReply()), 500}.held());
    open();
    const ReceivedRequest request = server.waitForRequest(kCheck);
    EXPECT_EQ(request.target, "/app/check?current_version=" + productVersion().toUtf8() + "&platform=macos");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    EXPECT_FALSE(request.headers.contains("authorization"));

    // The first reply is still held back, so this call must not send a second request; the count
    // below stays at 1.
    page->version()->checkForUpdates();
    server.release();
    ASSERT_TRUE(comesToShow(kNotice));
    ASSERT_TRUE(shows("<b>Faster</b>"));
    // The description contains markup, which has to be shown as typed and not rendered.
    EXPECT_EQ(controlProperty("<b>Faster</b>", "textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(server.requests(kCheck).size(), 1);

    checkAgain({encodeJson(updateReply({{"data", {{"is_need_update", false}}}}))});
    EXPECT_FALSE(shows(kNotice));
}

TEST_F(Version, AFailedCheckIsPrintedAndLeavesTheNotice)
{
    const auto changed = [](const char* changes) {
        return ScriptedReply{encodeJson(updateReply(Json::parse(changes)))};
    };
    const std::vector<std::pair<ScriptedReply, QString>> failures{
        {ScriptedReply{"{}"}.delivered(ScriptedReply::Delivery::cut), "Update check failed: "},
        {{""}, "No data received from update check"},
        {{"<html>"}, "Failed to decode update response: "},
        {changed(R"({"code": 1, "data": null})"), "Failed to decode update response: "},
        {changed(R"({"data": {"is_need_update": 0}})"), "Failed to decode update response: "},
        {changed(R"({"data": {"focus_update": null}})"), "Failed to decode update response: "},
        {changed(R"({"code": 5, "msg": "busy", "data": {"is_need_update": false}})"),
         "Update check API error: busy"},
    };
    // The notice comes from this good reply at opening, and none of the failures that follow may
    // take it away.
    server.on(kCheck, changed("{}"));
    open();
    for (const auto& [reply, line] : failures) {
        // The log keeps growing and several cases share one message, so the count must rise by one
        // in each.
        const qsizetype before = log.text().count(line);
        checkAgain(reply);
        EXPECT_EQ(log.text().count(line), before + 1) << reply.body.data();
        EXPECT_TRUE(shows(kNotice)) << reply.body.data();
    }
}

TEST_F(Version, UpdateNowOpensWebAddressesOnly)
{
    open();
    for (const char* url : {"https://example.com/get", "file:///etc/passwd", "mailto:a@example.com", ""}) {
        checkAgain({encodeJson(updateReply({{"data", {{"update_url", url}}}}))});
        click("Update Now");
    }
    // The file and mailto addresses open nothing. The second entry is the site's own address, used
    // when the reply names none.
    EXPECT_THAT(desktop.opened, ElementsAre("https://example.com/get", addresses.site->toString()));
}

TEST_F(Version, FiveTapsInARunToggleTheDeveloperCard)
{
    open();
    tapVersion(4);
    // A pause of 1501 ms ends the run of four, and this tap is the first of a new one. Pauses of
    // 1500 ms still count, so three more make four, one short of the toggle.
    tapVersion(1, 1501ms);
    tapVersion(3, 1500ms);
    EXPECT_FALSE(settings.get(kDeveloperMode));

    tapVersion(1);
    EXPECT_TRUE(comesToShow(kDeveloperCard));
    EXPECT_TRUE(comesToShow("🛠 开发者模式已解锁，已显示 ASR 模型设置"));
    EXPECT_TRUE(Settings().get(kDeveloperMode));
    // The message is cleared after 2500 ms while developer mode stays on.
    clock.advance(2500ms);
    EXPECT_EQ(page->developerMode()->toastMessage(), "");

    tapVersion(5);
    EXPECT_TRUE(comesToShow("🔒 开发者模式已隐藏"));
    EXPECT_TRUE(waitUntil([&] { return !shows(kDeveloperCard); }));
}

TEST_F(Version, TheDeveloperCardSharesTheProviderAndPreviewsTheEndpoint)
{
    settings.set(kDeveloperMode, true);
    open();
    click("海外模型");
    // The card and the routing picker work on the same setting, so a click in one shows in the
    // other.
    EXPECT_EQ(shownIn("Engine Routing"), "Deepgram (Overseas)");
    EXPECT_THAT(log.text(), HasText("[Settings] ASR Provider 切换为: 海外模型 (Deepgram)"));

    ASSERT_TRUE(comesToShow("Deepgram Model"));
    choose("Deepgram Model", "Nova-2 (Fast)");
    choose("Deepgram Recognition Language", "Multilingual (Code-switching 中英混说)");
    // The preview is built from both choices: the model gives model=nova-2, the mixed language
    // gives language=multi and a hint each for zh and en.
    EXPECT_TRUE(
        shows("wss://api.deepgram.com/v1/listen?model=nova-2&encoding=linear16&sample_rate=16000"
              "&endpointing=false&smart_format=true&language=multi&language_hint=zh&language_hint=en"));

    click("隐藏开发者设置");
    EXPECT_TRUE(comesToShow("🔒 开发者设置已隐藏"));
    EXPECT_FALSE(settings.get(kDeveloperMode));
    // Hiding the card keeps what was chosen in it.
    EXPECT_EQ(settings.get(kDeepgramModel), "nova-2");
}

} // namespace
} // namespace norvi
