#pragma once

#include "local_service/speech/Sentence.h"
#include "util/Error.h"

#include <array>
#include <memory>
#include <vector>

struct fe_s;
struct ps_decoder_s;

namespace norvi::local {

/// PocketSphinx with its English model, for one stream at a time. Every call blocks while it computes.
///
/// Each pause ends a sentence, so that the end of a stream leaves little to do however long it was.
class SphinxDecoder {
public:
    using Listener = std::function<void(const Sentence&)>;

    static Result<std::unique_ptr<SphinxDecoder>> load();
    ~SphinxDecoder();

    /// Forgets the previous stream, which must have had its last sentence ended.
    void startStream(Listener listener);
    /// Takes any number of bytes, also an odd one.
    void feed(QByteArrayView audio);
    void endSentence();

private:
    using Cepstrum = std::array<float, 13>;

    explicit SphinxDecoder(ps_decoder_s* decoder);
    Q_DISABLE_COPY_MOVE(SphinxDecoder)

    void extractFrames(const qint16* samples, size_t count);
    void calibrate();
    void searchFrames();
    std::vector<Word> rescore(Duration start) const;
    void report(bool isFinal);
    std::vector<Word> searchedWords(Duration start) const;
    double probabilityOf(int logarithm) const;

    ps_decoder_s* const m_decoder;
    /// Turns samples into frames, and drops those of silence.
    fe_s* m_frontEnd = nullptr;

    struct Stream {
        Listener listener;
        QByteArray unread;
        qsizetype bytesRead = 0;
        std::vector<Cepstrum> frames;
        /// Over the opening frames, of which `framesHeard` were not digital silence.
        Cepstrum mean{};
        size_t framesSeen = 0;
        size_t framesHeard = 0;
        bool isCalibrated = false;
        bool isInSentence = false;
        Sentence sentence;
    } m_stream;
};

} // namespace norvi::local
