/*
 * Tests dictation that records to a file first and recognises it afterwards, on the device,
 * through the cloud or as an instruction to the assistant. A test either records through the fake
 * sound server, with speak() supplying audio and running the clock to the limit, or writes a file
 * itself and has it recognised. The outcome is read from the typed texts, the toasts, the sent
 * keys and the requests the server received. Timing depends on the fake clock, so delays are
 * tested to the millisecond.
 */
#include "dictation/DictationTest.h"
#include "support/ToneModel.h"
#include "util/FileUtils.h"
#include "util/Files.h"

namespace norvi {
namespace {

using namespace testing;

constexpr auto kFileRoute = "POST /qasr/recognize";
constexpr auto kAssistantRoute = "POST /qasr/recognize_assistant";
constexpr auto kWords = "high low middle low high middle";
constexpr auto kGenericMessage = "Didn't catch that, please try again";

struct FileDictation : DictationTest {
    /// Into the running recording, until that ends.
    void speak()
    {
        // A stream must be open already, so start the recording before calling this. The samples
        // are made in that stream's own rate and channel count, and each float takes 4 bytes.
        const SoundFormat format = sound.openStreams().at(0).format;
        const std::vector<float> samples = tones::speak(kWords, format.rate, format.channels);
        sound.record(QByteArrayView(reinterpret_cast<const char*>(samples.data()), std::ssize(samples) * 4)
                         .toByteArray());
        // Reaches the limit of the 3 s recordings the callers start, which ends them without an
        // explicit stop.
        clock.advance(3s);
    }

    void recognizeFileOf(qsizetype size)
    {
        // The content is only filler, so the size decides: 10239 bytes count as too short, 10240
        // go on to recognition.
        ASSERT_TRUE(writePrivateFile(FileUtils::recordingsDirectory() + "/a.m4a", QByteArray(size, 'a')));
        dictation.processRecordingAndRecognize();
    }

    QStringList takeToasts()
    {
        EXPECT_TRUE(waitUntil([this] { return !toasts.isEmpty(); }));
        EXPECT_EQ(look, "finished");
        return std::exchange(toasts, {});
    }

    void typeAReplyWithOverOver(const QByteArray& flag)
    {
        // The flag is pasted in as raw JSON, which lets a caller send `null` as well as a boolean.
        server.on(kFileRoute, ScriptedReply::success(R"({"text": "send it", "over_over": )" + flag + '}'));
        // Without this, the text of an earlier round would satisfy typedTexts() at once, before
        // the new reply had been typed.
        field.typed.clear();
        recognizeFileOf(10240);
        typedTexts();
    }
};

TEST_F(FileDictation, TheDeviceRouteUploadsNoAudio)
{
    tones::installModel();
    settings.set(kLocalAsrEnabled, true);
    dictation.recordAndRecognize(3s);
    EXPECT_EQ(look, "recording");
    speak();
    EXPECT_THAT(typedTexts(), ElementsAre(kWords));
    // The record comes at the end of the dictation, so an upload would have been seen by then.
    server.waitForRequest(kRecordRoute);
    EXPECT_THAT(server.requests(kFileRoute), IsEmpty());
}

TEST_F(FileDictation, TheCloudRouteUploadsTheRecordingAndCompletesItsRecord)
{
    server.on(kFileRoute, ScriptedReply::success(R"({"id": "r7", "text": "from the cloud"})"));
    dictation.recordAndRecognize(3s);
    const QString path = recorder.currentRecordingPath();
    // Had this call replaced the first, the 3 s that speak() advances would not end the recording
    // and nothing would be typed.
    dictation.recordAndRecognize(1h); // ignored
    speak();
    EXPECT_THAT(typedTexts(), ElementsAre("from the cloud"));
    EXPECT_GE(contentOf(path).size(), 10240);
    EXPECT_TRUE(server.waitForRequest(kFileRoute).body.contains(contentOf(path)));
    EXPECT_EQ(server.waitForRequest(kRecordRoute).json()["id"], "r7");
}

TEST_F(FileDictation, WhatComesToNothingHasItsToast)
{
    dictation.recordAndRecognize(1s);
    clock.advance(1s);
    EXPECT_THAT(takeToasts(), ElementsAre(kTooShortMessage)) << "no audio came";
    recognizeFileOf(10239);
    EXPECT_THAT(takeToasts(), ElementsAre(kTooShortMessage));

    const std::vector<std::pair<ScriptedReply, QString>> cases{
        {ScriptedReply::refusal(403, "no"), "Please sign in before using voice recognition"},
        {ScriptedReply::success().delivered(ScriptedReply::Delivery::cut), kGenericMessage},
        {ScriptedReply::success(R"({"text": ""})"), kEmptyResultMessage},
    };
    for (const auto& [reply, message] : cases) {
        server.on(kFileRoute, reply);
        recognizeFileOf(10240);
        EXPECT_THAT(takeToasts(), ElementsAre(message));
    }

    // No model is installed in this test, so turning on the device route makes recognition fail.
    settings.set(kLocalAsrEnabled, true);
    recognizeFileOf(10240);
    EXPECT_THAT(takeToasts(), ElementsAre(kGenericMessage)) << "there is no model";

    // Stays set for the rest of the test, so no recording can follow this step.
    sound.refusesToStart = true;
    dictation.recordAndRecognize(1s);
    EXPECT_THAT(takeToasts(), ElementsAre("Microphone unavailable, please check your settings"));
    EXPECT_THAT(field.typed, IsEmpty());
}

// Real audio is measured by its duration: one word is too short, while four words pass although
// their file is smaller than the 10240 bytes that filler needs.
TEST_F(FileDictation, ARecordingIsJudgedByItsLengthRatherThanItsSize)
{
    server.on(kFileRoute, ScriptedReply::success(R"({"text": "a few words"})"));
    const QString path = FileUtils::recordingsDirectory() + "/a.m4a";
    const auto recognize = [&](const QString& words) {
        // As the recorder encodes a microphone of 16 kHz, such as a headset's
        ASSERT_TRUE(writePrivateFile(path, tones::audioFile(words, {AudioCodec::aac, 16000, 1, 24000})));
        dictation.processRecordingAndRecognize();
    };
    recognize("high");
    EXPECT_THAT(takeToasts(), ElementsAre(kTooShortMessage));
    EXPECT_EQ(sound.played.size(), 1U) << "unlike a streamed one, its end sounds";
    recognize("high low middle low");
    EXPECT_THAT(typedTexts(), ElementsAre("a few words"));
    EXPECT_LT(contentOf(path).size(), 10240) << "two seconds of speech";
}

TEST_F(FileDictation, ANewRecognitionDropsTheAwaitedOne)
{
    server.on(kFileRoute, ScriptedReply::success(R"({"text": "stale"})").held());
    recognizeFileOf(10240);
    // The first request has to arrive before the route is scripted anew, or it could be given the
    // "fresh" reply.
    server.waitForRequest(kFileRoute);
    server.on(kFileRoute, ScriptedReply::success(R"({"text": "fresh"})"));
    recognizeFileOf(10240);
    // Lets the stale reply go while the second recognition is under way; it must neither be typed
    // nor raise a toast.
    server.release();
    server.waitForRequest(kRecordRoute);
    EXPECT_THAT(field.typed, ElementsAre("fresh"));
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(FileDictation, TheAssistantTypesOnlyARealAnswer)
{
    field.selection.text = "the selected words";
    for (const ScriptedReply& reply :
         {ScriptedReply::refusal(500, "busy"), ScriptedReply::success(R"({"text": ""})"),
          ScriptedReply::success(R"({"text": "the answer"})")}) {
        server.on(kAssistantRoute, reply);
        dictation.recordAssistantInstruction(3s);
        speak();
        // Also shows that `look` has left the "finished" of the previous round, which would
        // otherwise end the wait below at once.
        EXPECT_EQ(look, "waiting");
        ASSERT_TRUE(waitUntil([this] { return look == "finished"; }));
    }
    EXPECT_THAT(typedTexts(), ElementsAre("the answer"));
    EXPECT_TRUE(server.waitForRequest(kAssistantRoute, 2).body.contains("the selected words"));

    dictation.recordAssistantInstruction(1s);
    clock.advance(1s);
    EXPECT_THAT(takeToasts(), ElementsAre(kTooShortMessage));
}

TEST_F(FileDictation, EnterFollowsWhenBothTheUserAndTheReplyAskForIt)
{
    // The columns are the user's setting, the reply's flag, the chosen key and the expected key
    // events. An unknown choice such as "tab" falls back to plain enter, and modifiers are
    // released after enter.
    const std::vector<std::tuple<bool, QByteArray, QString, QString>> cases{
        {true, "true", "enter", "+enter -enter"},
        {true, "true", "tab", "+enter -enter"},
        {true, "true", "shift_enter", "+shift +enter -enter -shift"},
        {true, "true", "ctrl_enter", "+control +enter -enter -control"},
        {true, "false", "enter", ""},
        {true, "null", "enter", ""},
        {false, "true", "enter", ""},
    };
    for (const auto& [isEnabled, flag, keyType, expected] : cases) {
        settings.set(kOverOverEnabled, isEnabled);
        settings.set(kOverOverKey, keyType);
        typeAReplyWithOverOver(flag);
        // The key is due 800 ms after the text: nothing at 799 ms, the whole press one millisecond
        // later.
        clock.advance(799ms);
        EXPECT_THAT(keys.sent, IsEmpty());
        clock.advance(1ms);
        EXPECT_EQ(std::exchange(keys.sent, {}).join(' '), expected);
    }
}

TEST_F(FileDictation, EnterIsTriedThreeTimesAndLeavesNoModifierDown)
{
    settings.set(kOverOverEnabled, true);
    settings.set(kOverOverKey, "shift_enter");
    // The last try falls at 1600 ms. If the key returns after 1599 ms, that try sends the four
    // events of shift and enter; if it is still missing at 1600 ms, nothing is sent, not even
    // shift.
    for (const auto& [outage, keyEvents] : {std::pair{1599ms, 4}, {1600ms, 0}}) {
        typeAReplyWithOverOver("true");
        keys.missingKeys = {SyntheticKey::enter};
        clock.advance(outage);
        keys.missingKeys.clear();
        clock.advance(5s);
        EXPECT_EQ(std::exchange(keys.sent, {}).size(), keyEvents);
    }
}

TEST_F(FileDictation, NoEnterFollowsATextThatCouldNotBeTyped)
{
    settings.set(kOverOverEnabled, true);
    server.on(kFileRoute, ScriptedReply::success(R"({"text": "send it", "over_over": true})"));
    // Both ways out are closed, the field and the clipboard. As no text will appear, the test
    // waits for the record, which gives the input method as "unknown".
    field.outcome = InsertOutcome::noField;
    clipboard.acceptsOffers = false;
    recognizeFileOf(10240);
    ASSERT_EQ(server.waitForRequest(kRecordRoute).json()["text_input_method"], "unknown");
    clock.advance(5s);
    EXPECT_THAT(keys.sent, IsEmpty());
}

} // namespace
} // namespace norvi
