#pragma once

#include "local_service/speech/Sentence.h"
#include "util/Error.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace norvi::local {

class SphinxDecoder;

/// Live audio on its way to a decoder's thread, and the text on its way back. The signals come on the
/// object's own thread, and none arrives once it is destroyed.
class Transcription : public QObject {
    Q_OBJECT

public:
    /// False when the decoder is too far behind to be given more; `caughtUp` follows once it has caught up.
    [[nodiscard]] bool feed(const QByteArray& audio);
    /// Makes what was said so far final.
    void endSentence();
    /// No more audio follows; `finished` does, after the last sentence.
    void finish();
    /// Drops the audio that still waits.
    void cancel();

    /// On the decoder's thread: returns when the stream has ended.
    void run(SphinxDecoder& decoder);
    /// On the decoder's thread, after `run` or instead of it.
    void report(const Result<>& outcome);

signals:
    void heard(const norvi::local::Sentence& sentence);
    void finished();
    void failed(const norvi::Error& error);
    void caughtUp();

private:
    /// An empty piece ends a sentence.
    void push(QByteArray piece);
    std::optional<QByteArray> take();
    /// Emits on the object's own thread.
    template <typename Signal, typename... Arguments>
    void post(Signal signal, Arguments... arguments);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    qsizetype m_backlog = 0;
    bool m_isBehind = false;
    bool m_hasEnded = false;
};

} // namespace norvi::local
