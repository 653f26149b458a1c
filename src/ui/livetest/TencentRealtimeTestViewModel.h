/*
 * Declares a view model whose properties show one live recognition session: its settings, its
 * texts and its outcome. The recogniser is held only while a session runs, and everything but the
 * constant properties is announced by one shared signal.
 */
#pragma once

#include "asr/LiveRecognizerProtocol.h"
#include "util/Clock.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

class CredentialStore;
class RealtimeASRFactory;

/// Streams the microphone straight to the Tencent recogniser, for a developer to watch.
class TencentRealtimeTestViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList availableEngines READ availableEngines CONSTANT)
    Q_PROPERTY(QString credentialSummary READ credentialSummary CONSTANT)
    Q_PROPERTY(QString engineModelType MEMBER m_engineModelType NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    Q_PROPERTY(QString statusText MEMBER m_statusText NOTIFY changed)
    Q_PROPERTY(QString partialText MEMBER m_partialText NOTIFY changed)
    Q_PROPERTY(QString finalText MEMBER m_finalText NOTIFY changed)
    Q_PROPERTY(QString errorText MEMBER m_errorText NOTIFY changed)
    Q_PROPERTY(QString voiceId MEMBER m_voiceId NOTIFY changed)
    Q_PROPERTY(int stableSentenceCount MEMBER m_stableSentenceCount NOTIFY changed)
    Q_PROPERTY(QString elapsedText MEMBER m_elapsedText NOTIFY changed)

public:
    // Keeps references to all three arguments, so they must outlive this object.
    TencentRealtimeTestViewModel(const RealtimeASRFactory& factory, const CredentialStore& credentials,
                                 const Clock& clock);

    static QStringList availableEngines();
    /// The app id, and the ends of the secret id.
    QString credentialSummary() const;
    bool isRunning() const { return m_recognizer != nullptr; }

    Q_INVOKABLE void start();
    // Does not end the session itself; isRunning stays true until a final result or an error
    // arrives.
    Q_INVOKABLE void stop();
    // Clears the shown results; a running session goes on.
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    // Gives a callback that stores what it is told in `text` and emits changed.
    std::function<void(const QString&)> showIn(QString& text);
    void handleFinalResult(const LiveRecognizerResult& result);
    void handleError(const Error& error);
    void finish(const QString& status);

    const RealtimeASRFactory& m_factory;
    const CredentialStore& m_credentials;
    const Clock& m_clock;
    // The first listed engine is the default, so the list must not be empty.
    QString m_engineModelType = availableEngines().first();
    QString m_statusText;
    QString m_partialText;
    QString m_finalText;
    QString m_errorText;
    QString m_voiceId;
    int m_stableSentenceCount = 0;
    QString m_elapsedText;
    // Set by start; the elapsed time counts from here to the final result.
    Instant m_startedAt;
    // Declared last, so it is destroyed first, while the texts its callbacks write to still exist.
    std::unique_ptr<LiveRecognizerProtocol> m_recognizer;
};

} // namespace norvi
