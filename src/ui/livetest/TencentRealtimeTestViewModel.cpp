/*
 * Runs one recognition session at a time and turns the recogniser's callbacks into text for a
 * view. A session begins in start and is over when a final result or an error reaches finish,
 * which drops the recogniser. Whether the recogniser exists is the whole running state, so stop
 * only asks for the end and the session counts as running until the answer comes.
 */
#include "ui/livetest/TencentRealtimeTestViewModel.h"

#include "asr/RealtimeASRFactory.h"
#include "config/CredentialStore.h"

namespace norvi {

TencentRealtimeTestViewModel::TencentRealtimeTestViewModel(const RealtimeASRFactory& factory,
                                                           const CredentialStore& credentials,
                                                           const Clock& clock)
    : m_factory(factory)
    , m_credentials(credentials)
    , m_clock(clock)
{
    reset();
}

QStringList TencentRealtimeTestViewModel::availableEngines()
{
    return {"16k_zh_en_2.0", "16k_zh_en_speaker_2.0"};
}

QString TencentRealtimeTestViewModel::credentialSummary() const
{
    const QString id = m_credentials.get(kTencentSecretId).trimmed();
    // An id of up to 8 characters is masked whole, since its two ends of 4 would reveal all of it.
    return QString("appId=%1, secretId=%2")
        .arg(m_credentials.get(kTencentAppId).trimmed(),
             id.size() > 8 ? id.left(4) + "****" + id.right(4) : "****");
}

void TencentRealtimeTestViewModel::start()
{
    if (isRunning())
        return;
    m_startedAt = m_clock.now();
    const LiveRecognizerCallbacks callbacks{
        .onStateChange = showIn(m_statusText),
        .onPartialText = showIn(m_partialText),
        .onFinalText = [this](const LiveRecognizerResult& result) { handleFinalResult(result); },
        .onError = [this](const Error& error, const LiveRecognizerResult&) { handleError(error); },
        .onVoiceId = showIn(m_voiceId),
    };
    m_recognizer = m_factory.createTencentRecognizer(m_engineModelType, callbacks);
    // Comes after the recogniser is made, so that the status reads "Listening..." and not "Ready".
    reset();
    // The network session is opened only if capture has started; a failure of either ends the run
    // through handleError.
    const Result<> started =
        m_recognizer->startCapture().and_then([this] { return m_recognizer->startNetworkSession(); });
    if (!started)
        handleError(started.error());
}

void TencentRealtimeTestViewModel::stop()
{
    if (!isRunning())
        return;
    m_statusText = "Stopping...";
    m_recognizer->stop();
    emit changed();
}

void TencentRealtimeTestViewModel::reset()
{
    m_partialText = m_finalText = m_errorText = m_voiceId = QString();
    m_stableSentenceCount = 0;
    m_elapsedText = "--";
    m_statusText = isRunning() ? "Listening..." : "Ready";
    emit changed();
}

std::function<void(const QString&)> TencentRealtimeTestViewModel::showIn(QString& text)
{
    // Keeps a reference to the text, which must therefore be a member and not a local.
    return [this, &text](const QString& reported) {
        text = reported;
        emit changed();
    };
}

void TencentRealtimeTestViewModel::handleFinalResult(const LiveRecognizerResult& result)
{
    const std::chrono::duration<double> elapsed = m_clock.now() - m_startedAt;
    // The final text also replaces the last partial one, which may lag behind it.
    m_partialText = m_finalText = result.finalText;
    m_voiceId = result.voiceId;
    m_stableSentenceCount = int(result.stableSentences.size());
    m_elapsedText = QString::asprintf("%.2fs", elapsed.count());
    finish(m_finalText.isEmpty() ? "Finished, no text returned" : "Recognition Succeeded");
}

void TencentRealtimeTestViewModel::handleError(const Error& error)
{
    m_errorText = error.description;
    finish("Recognition Failed");
}

void TencentRealtimeTestViewModel::finish(const QString& status)
{
    m_statusText = status;
    // Dropped before the signal, so that views reading isRunning in response find it false.
    m_recognizer.reset();
    emit changed();
}

} // namespace norvi
