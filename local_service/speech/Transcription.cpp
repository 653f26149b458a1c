#include "local_service/speech/Transcription.h"

#include "local_service/speech/SphinxDecoder.h"

namespace norvi::local {

namespace {

/// Beyond it the client waits; it may send again once half of it is recognised.
constexpr auto kMaxBacklog = 30s;
constexpr qsizetype kPieceSize = 200 * kBytesPerMillisecond; // bounds the wait for a cancellation

} // namespace

bool Transcription::feed(const QByteArray& audio)
{
    for (qsizetype start = 0; start < audio.size(); start += kPieceSize)
        push(audio.mid(start, kPieceSize));
    const std::scoped_lock lock(m_mutex);
    m_isBehind = m_isBehind || lengthOfAudio(m_backlog) > kMaxBacklog;
    return !m_isBehind;
}

void Transcription::endSentence()
{
    push({});
}

void Transcription::finish()
{
    const std::scoped_lock lock(m_mutex);
    m_hasEnded = true;
    m_changed.notify_one();
}

void Transcription::cancel()
{
    finish();
    const std::scoped_lock lock(m_mutex);
    m_pieces.clear();
}

void Transcription::run(SphinxDecoder& decoder)
{
    Sentence::Ending ending = Sentence::Ending::Pause;
    bool hasSentenceEnded = false;
    int nextIndex = 0;
    decoder.startStream([&](Sentence sentence) {
        if (sentence.isFinal) {
            sentence.ending = ending;
            hasSentenceEnded = true;
            nextIndex = sentence.index + (sentence.text.isEmpty() ? 0 : 1);
        }
        post(&Transcription::heard, sentence);
    });
    qsizetype bytesFed = 0;
    const auto endSentence = [&](Sentence::Ending cause) {
        ending = cause;
        hasSentenceEnded = false;
        decoder.endSentence();
        ending = Sentence::Ending::Pause;
        // A client that asked for the end of a sentence is answered even when there was none.
        const Duration now = lengthOfAudio(bytesFed);
        if (!hasSentenceEnded && cause == Sentence::Ending::Request)
            post(&Transcription::heard, Sentence{nextIndex, {}, now, now, true, cause});
    };
    while (const std::optional<QByteArray> piece = take()) {
        if (piece->isEmpty())
            endSentence(Sentence::Ending::Request);
        else
            decoder.feed(*piece);
        bytesFed += piece->size();
    }
    endSentence(Sentence::Ending::Stream);
}

void Transcription::report(const Result<>& outcome)
{
    if (outcome)
        post(&Transcription::finished);
    else
        post(&Transcription::failed, outcome.error());
}

template <typename Signal, typename... Arguments>
void Transcription::post(Signal signal, Arguments... arguments)
{
    // A queued call rather than a queued signal: the values are then copied here and destroyed there, both
    // in code the thread sanitizer sees, instead of inside Qt.
    QMetaObject::invokeMethod(this, [this, signal, arguments...] { emit(this->*signal)(arguments...); });
}

void Transcription::push(QByteArray piece)
{
    const std::scoped_lock lock(m_mutex);
    if (m_hasEnded)
        return;
    m_backlog += piece.size();
    m_pieces.push_back(std::move(piece));
    m_changed.notify_one();
}

std::optional<QByteArray> Transcription::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_hasEnded || !m_pieces.empty(); });
    if (m_pieces.empty())
        return std::nullopt;
    QByteArray piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_backlog -= piece.size();
    if (m_isBehind && lengthOfAudio(m_backlog) <= kMaxBacklog / 2) {
        m_isBehind = false;
        post(&Transcription::caughtUp);
    }
    return piece;
}

} // namespace norvi::local
