#pragma once

#include "dictation/Assistant.h"
#include "dictation/AutomaticEnter.h"
#include "dictation/DictationFeedback.h"
#include "dictation/FileRecognition.h"
#include "dictation/PostProcessor.h"
#include "dictation/RecognitionReport.h"
#include "dictation/SpeechRecorder.h"
#include "dictation/StreamingSession.h"
#include "dictation/TextDelivery.h"
#include "dictation/UsageRecorder.h"

namespace norvi {

/// The dictation coordinator: turns the edges of the hotkeys into one recognition at a time, and carries it
/// to the typed text or to a toast.
///
/// A press starts a session, which listens while the key is held and then awaits its text. A new press drops
/// a session that is still waiting, but not a text that is already being rewritten or translated.
class AppSetupHelper : public QObject {
public:
    /// After a release, during which a press is ignored.
    static constexpr auto kCooldown = 200ms;

    struct Dependencies {
        Clock& clock;
        const Settings& settings;
        PermissionManager& permissions;
        Workspace& workspace;
        KeySender& keys;
        TextInputMgr& textInput;
        AudioPlayer& audioPlayer;
        AudioRecorder& recorder;
        AudioInputManager& audioInputs;
        RecognizerMaker makeRecognizer;
        LocalASRService& localAsr;
        DictationVocabulary& vocabulary;
        QASRService& qasrService;
        RewriteTextService& rewriteService;
        TranslationService& translationService;
        AIAssistantService& assistantService;
        UserManager& userManager;
        AuthService& authService;
        AchievementService& achievements;
        AnalyticsService& analytics;
    };

    explicit AppSetupHelper(const Dependencies& with);

    const DictationFeedback& feedback() const { return m_feedback; }
    const TextDelivery& delivery() const { return m_delivery; }

    // The hotkeys. One is interrupted when another key or a mouse button goes down while it is held.
    void onGeneralHotkeyDown(const QString& hotkeyName);
    void onGeneralHotkeyUp(const QString& hotkeyName);
    void onGeneralHotkeyInterrupted();
    void onAssistantHotkeyDown();
    void onAssistantHotkeyUp();
    void onAssistantHotkeyInterrupted();

    // The paths that recognise a whole file, which no hotkey starts. The input devices must be known by then.
    void recordAndRecognize(std::chrono::seconds length);
    void recordAssistantInstruction(std::chrono::seconds length);
    /// Of the newest recording.
    void processRecordingAndRecognize();

    void cancelCurrentRecognition();

private:
    enum class Purpose { dictation, assistant };

    bool isRecognizing() const;
    QString timestamp() const;
    /// Says why there is no session. A token in a locked keyring is asked for again.
    void showSignedOut();

    void handleGeneralModeKeyPress();
    void handleGeneralModeKeyUp();
    void handleAssistantModeKeyPress();
    void handleAssistantModeKeyUp();
    void handleRealtimeRecognitionKeyRelease();
    void cancelKeyboardShortcut();

    void startRealtimeRecognition(Instant startedAt, Purpose purpose);
    void stopRealtimeRecognition();
    void cancelRealtimeRecognition();
    void endSession();
    void handleFinalText(const QString& text);
    /// Types what the service had settled before the failure, if anything, and then says what failed.
    void handleSessionFailure(const Error& error, const QString& errorTypePrefix,
                              const QString& messagePrefix, const QString& settledText = {});

    bool startFileRecording();
    void handleTraditionalAssistantMode();

    void handleSuccessfulRecognition(const RecognizeAudioFileResponse& response,
                                     const ApplicationLabel& application);
    void deliverFinalText(const QString& text, const RecognizeAudioFileResponse& response,
                          std::function<void()> afterwards = {});

    Clock& m_clock;
    const Settings& m_settings;
    Workspace& m_workspace;
    const UserManager& m_userManager;
    DictationVocabulary& m_vocabulary;
    const RecognizerMaker m_makeRecognizer;

    DictationFeedback m_feedback;
    RecognitionReport m_report;
    PostProcessor m_postProcessor;
    AutomaticEnter m_automaticEnter;
    UsageRecorder m_usage;
    TextDelivery m_delivery;
    Assistant m_assistant;
    SpeechRecorder m_speechRecorder;
    FileRecognition m_fileRecognition;

    std::unique_ptr<StreamingSession> m_session;
    /// Only while there is a session.
    bool m_isRealtimeHotkeyPressed = false;
    std::optional<Instant> m_recordingStartTime;
    Instant m_realtimeHotkeyCooldownUntil = Instant::min();
    Timer m_recordingTimer{m_clock};
    Timer m_fileRecordingTimer{m_clock};
};

} // namespace norvi
