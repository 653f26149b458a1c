#pragma once

#include <QByteArray>
#include <QQueue>

#include <optional>
#include <utility>

namespace norvi {

/// Holds the chunks of one dictation between the microphone and the socket, and counts them.
class RealtimeAudioPipe {
public:
    /// Ignored once finished.
    void push(const QByteArray& chunk)
    {
        if (m_isFinished)
            return;
        ++m_totalChunksPushed;
        m_totalBytesPushed += chunk.size();
        m_buffer.enqueue(chunk);
    }

    std::optional<QByteArray> next()
    {
        return m_buffer.isEmpty() ? std::nullopt : std::optional(m_buffer.dequeue());
    }
    QList<QByteArray> drain() { return std::exchange(m_buffer, {}); }

    void finish() { m_isFinished = true; }

    /// Finishes, and discards what is waiting.
    void reset()
    {
        finish();
        m_buffer.clear();
    }

    /// Nothing is waiting, and nothing more will come.
    bool hasEnded() const { return m_isFinished && m_buffer.isEmpty(); }
    qsizetype bufferedCount() const { return m_buffer.size(); }
    qint64 totalChunksPushed() const { return m_totalChunksPushed; }
    qint64 totalBytesPushed() const { return m_totalBytesPushed; }

private:
    QQueue<QByteArray> m_buffer;
    bool m_isFinished = false;
    qint64 m_totalChunksPushed = 0;
    qint64 m_totalBytesPushed = 0;
};

} // namespace norvi
