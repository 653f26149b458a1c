#pragma once

#include "asr/LiveRecognizerProtocol.h"

#include <QObject>

#include <memory>

namespace norvi {

class DictationFeedback;
class DictationVocabulary;
class Workspace;

using RecognizerMaker = std::function<std::unique_ptr<LiveRecognizerProtocol>(LiveRecognizerCallbacks)>;

/// One dictation on its way through a recogniser. It ends in one of its signals, whose receiver may destroy
/// it. Destroying it sooner cancels it.
class StreamingSession : public QObject {
    Q_OBJECT

public:
    StreamingSession(const RecognizerMaker& makeRecognizer, DictationVocabulary& vocabulary,
                     Workspace& workspace, DictationFeedback& feedback);

    /// Opens the microphone at once, and the connection when the hot words are known.
    Result<> start();
    /// Ends the capture; the final text follows.
    void stop() { m_recognizer->stop(); }

    const LiveRecognizerProtocol& recognizer() const { return *m_recognizer; }
    bool hasRecognizedText() const { return m_hasRecognizedText; }

signals:
    /// Spelled the way the hot words are. It may be empty.
    void recognized(const QString& text);
    /// `settledText` is what the service had settled before, spelled the way the hot words are.
    void failed(const norvi::Error& error, const QString& settledText);
    void connectionFailed(const norvi::Error& error);

private:
    LiveRecognizerCallbacks callbacks();
    void startNetworkSession(const QStringList& hotWords);
    void onPartialText(const QString& text);
    QString corrected(const QString& text) const;
    void onRealtimeFinalText(const QString& finalText);
    void onRealtimeError(const Error& error, const QString& settledText);

    DictationVocabulary& m_vocabulary;
    Workspace& m_workspace;
    DictationFeedback& m_feedback;
    const std::unique_ptr<LiveRecognizerProtocol> m_recognizer;
    bool m_hasRecognizedText = false;
};

} // namespace norvi
