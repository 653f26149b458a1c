#pragma once

#include <QObject>

#include <functional>

namespace norvi {

class AutomaticEnter;
class TextInputMgr;
class UsageRecorder;
struct RecognizeAudioFileResponse;

/// Types the final text of a dictation. All else that follows from it waits until the text is there.
class TextDelivery : public QObject {
    Q_OBJECT

public:
    TextDelivery(TextInputMgr& textInput, AutomaticEnter& automaticEnter, UsageRecorder& usage);

    /// The dictation has ended, and its text will follow.
    void expectText();
    /// `afterwards` runs once the text is there, or has failed to arrive.
    void performTextInput(const QString& text, const RecognizeAudioFileResponse& response,
                          std::function<void()> afterwards = {});

signals:
    void delivered(const QString& text, bool wasTyped);

private:
    TextInputMgr& m_textInput;
    AutomaticEnter& m_automaticEnter;
    UsageRecorder& m_usage;
};

} // namespace norvi
