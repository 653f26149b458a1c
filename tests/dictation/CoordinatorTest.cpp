#include "dictation/DictationTest.h"
#include "util/UrlLoadingError.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using namespace testing;

constexpr auto kRewriteRoute = "POST /qasr/rewrite";
constexpr auto kTranslationRoute = "POST /translation/translate";

struct Coordinator : DictationTest {
    enum class Key { general, assistant };

    void down(Key key = Key::general)
    {
        key == Key::general ? dictation.onGeneralHotkeyDown("test") : dictation.onAssistantHotkeyDown();
    }

    void up(Key key = Key::general)
    {
        key == Key::general ? dictation.onGeneralHotkeyUp("test") : dictation.onAssistantHotkeyUp();
    }

    /// Well after the last release.
    void hold(Duration length, Key key = Key::general)
    {
        clock.advance(1s);
        down(key);
        clock.advance(length);
    }

    void dictate(const QString& text, Key key = Key::general)
    {
        hold(1s, key);
        up(key);
        ASSERT_TRUE(recognizer && recognizer->isStopped);
        recognizer->finish(text);
    }

    /// Also expects that nothing was typed before.
    void expectTheNextDictationToWork()
    {
        dictate("next");
        EXPECT_THAT(typedTexts(), ElementsAre("next"));
        EXPECT_EQ(look, "finished");
        field.typed.clear();
    }
};

TEST_F(Coordinator, ATextIsShownTypedAndRecorded)
{
    settings.set(kOverOverEnabled, true);
    const QSignalSpy shown(&dictation.feedback(), &DictationFeedback::liveTextChanged);
    hold(1s);
    recognizer->hear("good");
    EXPECT_EQ(shown.last().first(), "good");
    EXPECT_EQ(look, "listening");
    up();
    EXPECT_EQ(look, "waiting");
    recognizer->finish("good morning all");

    EXPECT_THAT(typedTexts(), ElementsAre("good morning all"));
    const Json record = server.waitForRequest(kRecordRoute).json();
    EXPECT_EQ(record["words_count"], 3);
    EXPECT_EQ(record["app_id"], "org.example.Editor");
    EXPECT_EQ(record["text_input_method"], "accessibility");
    EXPECT_EQ(record["os_type"], "macos");
    EXPECT_EQ(record["model_name"], "SenseVoice");
    EXPECT_FALSE(record.contains("id"));
    EXPECT_THAT(toasts, IsEmpty());
    clock.advance(5s);
    EXPECT_THAT(keys.sent, IsEmpty()) << "a streamed text never asks for Enter";
}

TEST_F(Coordinator, ADictationSoundsAtItsStartUnlessSoundEffectsAreOff)
{
    dictate("one");
    EXPECT_THAT(typedTexts(), ElementsAre("one"));
    clock.advance(5s);
    EXPECT_EQ(sound.played.size(), 1U) << "the end is silent";

    settings.set(kSoundEffects, false);
    dictate("two");
    EXPECT_THAT(typedTexts(2), ElementsAre("one", "two"));
    EXPECT_EQ(sound.played.size(), 1U);
}

TEST_F(Coordinator, SignedOutNeitherKeyListens)
{
    user.logout();
    for (const Key key : {Key::general, Key::assistant}) {
        hold(1s, key);
        EXPECT_FALSE(recognizer);
        up(key);
    }
    EXPECT_THAT(toasts, ElementsAre(kSignedOutMessage, kSignedOutMessage));

    signIn();
    expectTheNextDictationToWork();
}

TEST_F(Coordinator, OnlyAShortPressWithoutAudioIsAnAccidentalTouch)
{
    for (const Key key : {Key::general, Key::assistant}) {
        for (const auto& [length, chunks, outcome] :
             {std::tuple{150ms, 0, "waiting"}, {149ms, 2, "waiting"}, {149ms, 1, "cancelled"}}) {
            hold(length, key);
            recognizer->chunks = chunks;
            up(key);
            EXPECT_EQ(look, outcome) << length.count() << " ms, " << chunks << " chunks";
        }
        EXPECT_FALSE(recognizer);
        expectTheNextDictationToWork();
    }
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Coordinator, APressInTheCooldownLeavesTheAwaitedTextAlone)
{
    hold(1s);
    up();
    const QPointer first = recognizer;
    clock.advance(199ms);
    down();
    up();
    ASSERT_TRUE(first);
    first->finish("kept");
    EXPECT_THAT(typedTexts(), ElementsAre("kept"));

    clock.advance(200ms);
    down();
    EXPECT_EQ(look, "listening");
}

TEST_F(Coordinator, ANewPressDropsTheSessionThatAwaitsItsText)
{
    for (const Key key : {Key::general, Key::assistant}) {
        hold(1s, key);
        up(key);
        const QPointer first = recognizer;
        expectTheNextDictationToWork();
        EXPECT_FALSE(first);
    }
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Coordinator, TheLateFailureOfADroppedSessionLeavesTheNextAlone)
{
    nextStarts.network = failure({"Service", 1, "no credential"});
    hold(1s);
    up();
    hold(1s); // before the failure of the first has been delivered
    up();
    ASSERT_TRUE(recognizer);
    recognizer->finish("second");
    EXPECT_THAT(typedTexts(), ElementsAre("second"));
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Coordinator, ATextThatIsBeingRewrittenOutlivesANewPress)
{
    settings.set(kTextCorrectionEnabled, true);
    server.on(kRewriteRoute, ScriptedReply::success(R"({"text": "First."})").held());
    dictate("first");
    server.waitForRequest(kRewriteRoute);
    hold(1s);
    server.release();
    EXPECT_THAT(typedTexts(), ElementsAre("First."));
    EXPECT_EQ(look, "listening");
}

TEST_F(Coordinator, ListeningEndsAfterThreeMinutes)
{
    hold(179'999ms);
    down(); // a repeated edge restarts nothing
    EXPECT_FALSE(recognizer->isStopped);
    clock.advance(1ms);
    EXPECT_TRUE(recognizer->isStopped);
    recognizer->finish("a long speech");
    up();
    EXPECT_THAT(std::exchange(field.typed, {}), ElementsAre("a long speech"));
    expectTheNextDictationToWork();
}

TEST_F(Coordinator, AnotherKeyCancelsUntilWordsAreRecognised)
{
    hold(1s);
    recognizer->hear(" ");
    dictation.onGeneralHotkeyInterrupted();
    EXPECT_FALSE(recognizer);
    dictation.onGeneralHotkeyInterrupted();
    up();
    EXPECT_EQ(look, "cancelled");

    hold(1s, Key::assistant);
    dictation.onAssistantHotkeyInterrupted();
    EXPECT_FALSE(recognizer);
    up(Key::assistant);

    hold(1s);
    recognizer->hear("spoken");
    dictation.onGeneralHotkeyInterrupted();
    up();
    ASSERT_TRUE(recognizer);
    recognizer->finish("spoken words");
    EXPECT_THAT(typedTexts(), ElementsAre("spoken words"));
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Coordinator, RewritingThenTranslationEachFallBackToTheirInput)
{
    settings.set(kTextCorrectionEnabled, true);
    settings.set(kOutputLanguage, "fr");
    const ScriptedReply rewritten = ScriptedReply::success(R"({"text": "Hello."})");
    const ScriptedReply refused = ScriptedReply::refusal(500, "busy");
    const auto typedWith = [this](const ScriptedReply& rewrite, bool translates) {
        server.on(kRewriteRoute, rewrite);
        server.on(kTranslationRoute, [translates](const ReceivedRequest& request) {
            const Json reply{{"text", "fr " + request.json().value("text", QString())}};
            return translates ? ScriptedReply::success(encodeJson(reply)) : ScriptedReply{"<html>", 502};
        });
        field.typed.clear();
        dictate("um hello");
        return typedTexts().join('|');
    };
    EXPECT_EQ(typedWith(refused, false), "um hello");
    EXPECT_EQ(typedWith(refused, true), "fr um hello");
    EXPECT_EQ(typedWith(rewritten, false), "Hello.");
    EXPECT_EQ(typedWith(rewritten, true), "fr Hello.");
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Coordinator, OnlyAnOutputLanguageThatIsSetIsTranslatedInto)
{
    server.on(kTranslationRoute, ScriptedReply::success(R"({"text": "mots"})"));
    for (const auto& [language, typed] :
         {std::pair{"", "words"}, {"null", "words"}, {"default", "words"}, {"Default", "mots"}}) {
        settings.set(kOutputLanguage, language);
        field.typed.clear();
        dictate("words");
        EXPECT_THAT(typedTexts(), ElementsAre(typed)) << language;
    }
    ASSERT_EQ(server.requests(kTranslationRoute).size(), 1);
    EXPECT_EQ(server.requests(kTranslationRoute)[0].json()["target_language"], "Default");
}

TEST_F(Coordinator, TheFinalTextIsSpelledAsTheHotWordsOfItsDictation)
{
    const QSignalSpy shown(&dictation.feedback(), &DictationFeedback::liveTextChanged);
    clipboard.copy("GPT");
    hold(1s);
    ASSERT_TRUE(waitUntil([this] { return recognizer->hotwords().contains("GPT"); }));
    up();
    recognizer->finish("ask gpt");

    EXPECT_THAT(typedTexts(), ElementsAre("ask GPT"));
    EXPECT_EQ(shown.last().first(), "ask GPT");
}

TEST_F(Coordinator, TheAssistantTypesTheInstructionWithWhatWasSelectedAtThePress)
{
    const QString start = "【实时识别模式-临时】\n指令: shorten\n上下文: ";
    dictate("shorten", Key::assistant);
    clipboard.copy("highlighted", Selection::primary);
    dictate("shorten", Key::assistant);

    field.selection.text = "selected";
    hold(1s, Key::assistant);
    field.selection.text = "later";
    up(Key::assistant);
    recognizer->finish("shorten");

    EXPECT_THAT(typedTexts(3), ElementsAre(start + "无", start + "highlighted", start + "selected"));
    field.typed.clear();
    expectTheNextDictationToWork();
}

TEST_F(Coordinator, AnEmptyResultLeavesTheSelectionAlone)
{
    field.selection.text = "precious";
    for (const Key key : {Key::general, Key::assistant}) {
        dictate("", key);
        EXPECT_THAT(std::exchange(toasts, {}), ElementsAre(kEmptyResultMessage));
        EXPECT_EQ(look, "finished");
        expectTheNextDictationToWork();
    }
}

TEST_F(Coordinator, EveryFailureHasOneToastAndTheNextDictationWorks)
{
    for (const Key key : {Key::general, Key::assistant}) {
        const auto expectToast = [&](const QString& message) {
            EXPECT_TRUE(waitUntil([this] { return !recognizer; }));
            up(key);
            EXPECT_EQ(look, "finished");
            expectTheNextDictationToWork();
            EXPECT_THAT(std::exchange(toasts, {}), ElementsAre(message));
        };
        nextStarts.capture = failure({"Capture", 1, "no microphone"});
        hold(1s, key);
        expectToast("Recognition failed: no microphone");

        nextStarts.network = failure({"Service", 1, "no credential"});
        hold(1s, key);
        expectToast("Launch failed: no credential");

        hold(1s, key);
        recognizer->hear("half a sen");
        recognizer->fail(urlLoadingError(UrlLoadingCode::networkConnectionLost));
        expectToast("语音网络连接失败，请检查网络或代理/VPN设置");
    }
}

TEST_F(Coordinator, WordsSettledBeforeAFailureAreTypedAndCountedAndThenTheFailureIsShown)
{
    const Error cut{"DeepgramError", 4, "识别会话已关闭"};
    hold(1s);
    recognizer->hear("good morning every");
    recognizer->fail(cut, "good morning");
    EXPECT_THAT(typedTexts(), ElementsAre("good morning"));
    EXPECT_EQ(server.waitForRequest(kRecordRoute).json()["words_count"], 2);
    EXPECT_EQ(look, "finished");
    EXPECT_THAT(std::exchange(toasts, {}), ElementsAre("识别会话已关闭"));
    up();
    field.typed.clear();

    // An instruction cut short is not carried out.
    hold(1s, Key::assistant);
    recognizer->fail(cut, "shorten this");
    up(Key::assistant);
    EXPECT_THAT(std::exchange(toasts, {}), ElementsAre("识别会话已关闭"));
    expectTheNextDictationToWork();
}

TEST_F(Coordinator, EachDictationIsReportedOnceAndACancelledOneNever)
{
    constexpr auto kRoute = "POST /mp/collect";
    qputenv("NORVI_GA_API_SECRET", "secret");
    qputenv("NORVI_GA_MEASUREMENT_ID", "G-TEST");
    server.on(kRoute, ScriptedReply{.status = 204});
    QStringList events;
    // One at a time, before the fake clock lets the upload time out.
    const auto awaitEvent = [&] {
        const Json event = server.waitForRequest(kRoute, events.size()).json()["events"][0];
        const Json& params = event["params"];
        QString outcome = event["name"].get<QString>() + ' ' + params["asr_mode"].get<QString>();
        if (params.contains("error_type"))
            outcome += ' ' + params["error_type"].get<QString>();
        else
            outcome += QString(" assistant %1").arg(params["is_assistant_mode"].get<int>());
        events << outcome;
    };

    hold(100ms);
    up();
    hold(1s);
    dictation.onGeneralHotkeyInterrupted();
    up();
    dictate("words");
    awaitEvent();
    dictate("", Key::assistant);
    awaitEvent();
    dictate("shorten", Key::assistant);
    awaitEvent();
    nextStarts.capture = failure({"Capture", 1, "no microphone"});
    hold(1s);
    up();
    awaitEvent();
    nextStarts.network = failure({"Service", 1, "no credential"});
    hold(1s);
    awaitEvent();
    up();
    hold(1s);
    recognizer->fail({"Service", 2, "dropped"});
    up();
    awaitEvent();
    dictate("");
    awaitEvent();

    EXPECT_THAT(events, ElementsAre("speech_recognition_success realtime assistant 0",
                                    "speech_recognition_failure realtime empty_result",
                                    "speech_recognition_success realtime assistant 1",
                                    "speech_recognition_failure realtime mic_capture_1",
                                    "speech_recognition_failure realtime network_service_1",
                                    "speech_recognition_failure realtime service_2",
                                    "speech_recognition_failure realtime empty_result"));
    EXPECT_EQ(server.requests(kRoute).size(), events.size());
    qunsetenv("NORVI_GA_MEASUREMENT_ID");
    qunsetenv("NORVI_GA_API_SECRET");
}

TEST_F(Coordinator, AMilestoneIsCelebratedOnce)
{
    QSignalSpy updates(&achievements, &AchievementService::progressUpdated);
    for (const std::optional<int> total : {std::optional(400), {1234}, {1300}, {}}) {
        const Json profile = total ? Json{{"generate_words_total", *total}} : Json{{"nickname", "Ann"}};
        server.on("GET /auth/mev2", ScriptedReply::success(encodeJson(profile)));
        updates.clear();
        dictate("words");
        ASSERT_TRUE(waitUntil([&] { return !updates.isEmpty(); }));
    }
    EXPECT_THAT(toasts, ElementsAre("Unlocked milestone: Sentence · Total 1,234 words"));
}

} // namespace
} // namespace norvi
