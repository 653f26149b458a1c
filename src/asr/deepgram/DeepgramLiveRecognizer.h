/*
 * Declares the Deepgram subclass of StreamingRecognizer, with its fixed options, the text gathered
 * so far and three time limits. The connection limit runs until the socket opens, the hard wait
 * starts at the stop, and the soft wait starts once the tail is over and the socket is open.
 */
#pragma once

#include "asr/StreamingRecognizer.h"

#include <QUrl>

namespace norvi {

/// Deepgram's live transcription: the "overseas" provider.
class DeepgramLiveRecognizer final : public StreamingRecognizer {
public:
    struct Options {
        // May hold an error instead of an address, which is reported on connecting.
        Result<QUrl> origin;
        QString apiKey;
        QString model;
        QString language;
    };

    DeepgramLiveRecognizer(Setup setup, Options options);

    Result<> startCapture() override;

private:
    Result<> connectToService() override;
    void sendAvailableAudio() override;
    void handleStop() override;
    void handleEndOfCapture() override;
    LiveRecognizerResult settledResult() const override;

    Result<QUrl> buildDeepgramURL() const;
    void handleOpening();
    void handleIncomingJSON(const QByteArray& frame);
    void handleEnding(const QString& reason);
    void startSoftWait();
    QString transcript() const;
    void finalizeSessionIfPossible();

    const Options m_options;
    QStringList m_committedFinalTexts;
    // Replaced by the next interim text and emptied by a final one.
    QString m_currentInterimText;
    QString m_requestId;
    Timer m_connectionLimit{clock()};
    Timer m_softWait{clock()};
    Timer m_hardWait{clock()};
};

} // namespace norvi
