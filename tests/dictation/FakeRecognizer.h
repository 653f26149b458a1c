#pragma once

#include "asr/LiveRecognizerProtocol.h"

#include <QObject>

namespace norvi {

/// Says what the test tells it to. A `QObject`, so that the test can see when it is destroyed.
class FakeRecognizer final : public QObject, public LiveRecognizerProtocol {
public:
    struct Starts {
        Result<> capture;
        Result<> network;
    };

    FakeRecognizer(LiveRecognizerCallbacks callbacks, Starts starts)
        : m_callbacks(std::move(callbacks))
        , m_starts(std::move(starts))
    {
    }

    qint64 totalChunksPushed() const override { return chunks; }
    std::chrono::duration<double> pushedAudioDuration() const override { return chunks * 40ms; }
    QStringList hotwords() const override { return m_hotwords; }
    void updateHotwords(const QStringList& hotwords) override { m_hotwords = hotwords; }
    Result<> startCapture() override { return m_starts.capture; }
    Result<> startNetworkSession() override { return m_starts.network; }
    void stop() override { isStopped = true; }
    void cancel() override {}

    // Through copies, since a callback may destroy the recogniser.
    void hear(const QString& text) const { std::function(m_callbacks.onPartialText)(text); }
    void finish(const QString& text) const { std::function(m_callbacks.onFinalText)({.finalText = text}); }
    void fail(const Error& error, const QString& settled = {}) const
    {
        std::function(m_callbacks.onError)(error, {.finalText = settled});
    }

    qint64 chunks = 0;
    bool isStopped = false;

private:
    const LiveRecognizerCallbacks m_callbacks;
    const Starts m_starts;
    QStringList m_hotwords;
};

} // namespace norvi
