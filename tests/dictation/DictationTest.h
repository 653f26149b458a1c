/*
 * Wires the real dictation services into `dictation` while the desktop, the sound server and the
 * speech recogniser are fakes. The constructor signs in, starts the audio inputs and turns the
 * feedback signals into two plain values, `toasts` and `look`. A test acts through `dictation` or
 * a fake, then waits with typedTexts() or for a request to reach the scripted server. Recognisers
 * are made on demand by makeRecognizer().
 */
#pragma once

#include "account/AuthService.h"
#include "account/UserManager.h"
#include "achievement/AchievementService.h"
#include "analytics/AnalyticsService.h"
#include "api/CloudTest.h"
#include "api/HotwordService.h"
#include "api/RewriteTextService.h"
#include "api/TranslationService.h"
#include "audio/AudioInputManager.h"
#include "audio/AudioPlayer.h"
#include "config/PermissionManager.h"
#include "dictation/AppSetupHelper.h"
#include "dictation/FailureMessages.h"
#include "dictation/FakeRecognizer.h"
#include "hotwords/DictationVocabulary.h"
#include "hotwords/HotWordManager.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelPathManager.h"
#include "support/FakeAccessibility.h"
#include "support/FakeClipboard.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServer.h"
#include "support/FakeSoundServerProbe.h"
#include "support/FakeWorkspace.h"
#include "textinput/TextInputMgr.h"

namespace norvi {

// The body of this request tells the recognition's id and how the text was typed, so tests wait
// for it as the sign that a dictation has run through.
inline constexpr auto kRecordRoute = "POST /qasr/recognize/update";

/// The coordinator and the real services, signed in, on a fake desktop and facing a scripted cloud.
struct DictationTest : CloudTest {
    DictationTest()
    {
        signIn();
        inputs.start();

        // These connections have no context object and last as long as their sender. `toasts` and
        // `look` are declared before `dictation`, so they outlive it.
        const DictationFeedback* feedback = &dictation.feedback();
        QObject::connect(feedback, &DictationFeedback::toastRequested,
                         [this](const QString& message) { toasts << message; });
        const auto show = [&](auto signal, const char* newLook) {
            QObject::connect(feedback, signal, [this, newLook] { look = newLook; });
        };
        show(&DictationFeedback::liveRecordingStarted, "listening");
        show(&DictationFeedback::recordingStarted, "recording");
        show(&DictationFeedback::captureStopped, "waiting");
        show(&DictationFeedback::recognizingStarted, "waiting");
        show(&DictationFeedback::recognizingFinished, "finished");
        show(&DictationFeedback::cancelled, "cancelled");
    }

    void signIn()
    {
        EXPECT_TRUE(outcomeOf([this](const auto& done) { user.completeLogin("token", {}, {}, {}, done); }));
    }

    /// All that has been typed, once that is `count` texts.
    QStringList typedTexts(qsizetype count = 1)
    {
        // Waiting for at least `count` lets a surplus text show up in the returned list, where the
        // caller's comparison catches it. After a timeout the list is returned as it stands.
        EXPECT_TRUE(waitUntil([&] { return field.typed.size() >= count; })) << log.text().toStdString();
        return field.typed;
    }

    std::unique_ptr<LiveRecognizerProtocol> makeRecognizer(const LiveRecognizerCallbacks& callbacks)
    {
        // The exchange uses up `nextStarts`: scripted results reach one recogniser, and the next
        // gets default ones unless the test sets them again. The caller owns the object;
        // `recognizer` only watches it.
        auto made = std::make_unique<FakeRecognizer>(callbacks, std::exchange(nextStarts, {}));
        recognizer = made.get();
        return made;
    }

    QStringList toasts;
    /// Of the overlay.
    QString look = "idle";
    FakeRecognizer::Starts nextStarts;
    /// The newest, while it lives.
    QPointer<FakeRecognizer> recognizer;

    FakeWorkspace workspace;
    FakeAccessibility field;
    FakeClipboard clipboard;
    FakeKeySender keys;
    FakeInputMonitor inputMonitor;
    FakeSoundServerProbe probe;
    FakeSoundServer sound;
    PermissionManager permissions{settings, clock, probe, inputMonitor, keys};
    TextInputMgr textInput{workspace, field, clipboard, keys, permissions, settings, clock};
    AudioInputManager inputs{sound, settings, clock};
    AudioPlayer player{sound};
    AudioRecorder recorder{sound, inputs, permissions, clock};
    AvailableModelsManager catalogue;
    ModelPathManager modelPaths{catalogue, settings};
    LocalASRService localAsr{settings, modelPaths};
    HotwordService hotwordService{client};
    HotWordManager hotWords{hotwordService};
    DictationVocabulary vocabulary{hotWords, workspace, clipboard};
    QASRService qasr{client};
    RewriteTextService rewriter{client};
    TranslationService translator{client};
    AIAssistantService assistant{client, settings, clock};
    UserManager user{settings, credentials};
    AuthService auth{client, user};
    AchievementService achievements{settings};
    AnalyticsService analytics{settings, user, addresses, clock};
    // Must stay the last member. Members are built in the order of declaration and destroyed in
    // reverse, so what is passed here already exists and outlives `dictation`. The bound `this`
    // ties the recogniser factory to this very fixture object.
    AppSetupHelper dictation{{clock,        settings,
                              permissions,  workspace,
                              keys,         textInput,
                              player,       recorder,
                              inputs,       std::bind_front(&DictationTest::makeRecognizer, this),
                              localAsr,     vocabulary,
                              qasr,         rewriter,
                              translator,   assistant,
                              user,         auth,
                              achievements, analytics}};
};

} // namespace norvi
