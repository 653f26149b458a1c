#pragma once

#include "api/AIAssistantService.h"

namespace norvi {

class DictationFeedback;
class TextInputMgr;
class Workspace;
struct SpeechFile;

/// A dictation that is an instruction about the selected text.
class Assistant : public QObject {
public:
    Assistant(TextInputMgr& textInput, AIAssistantService& service, const Settings& settings,
              Workspace& workspace, DictationFeedback& feedback);

    /// From `begin` until the instruction is dealt with, or `cleanupAssistantMode`.
    bool isAssistantMode() const { return m_context != nullptr; }
    /// Asks for the selected text, without waiting for it.
    void begin();
    void cleanupAssistantMode();

    /// Types the instruction and the selected text, in a provisional template.
    void handleAssistantModeResult(const QString& instruction);
    /// Has the cloud service carry out a recorded instruction, and types its answer.
    void processRecording(const QString& path);

private:
    using Selected = std::optional<QString>;

    /// The selected text, which a busy application may give only after the instruction has been spoken.
    struct Context {
        void set(const Selected& selected);
        void whenKnown(std::function<void(const Selected&)> action);

        std::optional<Selected> text;
        std::function<void(const Selected&)> waitingAction;
    };

    void upload(const SpeechFile& file, const Selected& sourceText);
    void handleAssistantAudioResult(const Result<RecognizeAudioAssistantResponse>& reply);
    void type(const QString& text);
    void finish();

    TextInputMgr& m_textInput;
    AIAssistantService& m_service;
    const Settings& m_settings;
    Workspace& m_workspace;
    DictationFeedback& m_feedback;
    std::shared_ptr<Context> m_context;
    /// Lives while the cloud service's answer is wanted.
    std::unique_ptr<QObject> m_awaitedAnswer;
};

} // namespace norvi
