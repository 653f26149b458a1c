#include "local_service/speech/SphinxDecoder.h"

#include <QtEndian>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <mutex>

namespace norvi::local {

namespace {

constexpr auto kFrameLength = 10ms;
constexpr size_t kSamplesPerStep = 640;
constexpr int kMaxFramesPerStep = 64; // the onset of speech releases the frames that led up to it
constexpr size_t kOpeningFrames = 300ms / kFrameLength;
constexpr size_t kCalibrationFrames = 1s / kFrameLength;
constexpr auto kLongestSentence = 60s;
/// Finding the best path through a sentence's words takes about 5 ms for each of its seconds.
constexpr auto kLongestRescoredSentence = 10s;
/// The search that the decoder makes of the configuration's language model. It is named here because
/// `ps_get_search` leaks the iterator of its lookup at every call.
constexpr auto kSearch = "_default";

/// Setting up a decoder or a front end writes to the library's globals.
std::mutex setUpMutex;

/// The library takes frames as an array of pointers.
std::vector<mfcc_t*> pointersTo(auto& frames)
{
    std::vector<mfcc_t*> pointers;
    for (auto& frame : frames)
        pointers.push_back(frame.data());
    return pointers;
}

} // namespace

Result<std::unique_ptr<SphinxDecoder>> SphinxDecoder::load()
{
    const std::scoped_lock lock(setUpMutex);
    static std::once_flag silenced;
    std::call_once(silenced, err_set_logfp, nullptr);

    // clang-format off
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE,
        "-hmm", NORVI_SPEECH_MODEL_DIR "/en-us",
        "-lm", NORVI_SPEECH_MODEL_DIR "/en-us.lm.bin",
        "-dict", NORVI_SPEECH_MODEL_DIR "/cmudict-en-us.dict",
        "-vad_postspeech", "60", // frames of silence that make a pause
        "-fwdflat", "no",        // a second pass would start only when the user is already waiting
        "-maxhmmpf", "5000",     // a quarter faster than the default, and no less accurate
        "-bestpath", "no",       // done here instead, where a long sentence can go without it
        nullptr);
    // clang-format on
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!decoder)
        return failure(
            {"SpeechErrorDomain", 1, "The speech model in " NORVI_SPEECH_MODEL_DIR " cannot be loaded."});
    return std::unique_ptr<SphinxDecoder>(new SphinxDecoder(decoder));
}

SphinxDecoder::SphinxDecoder(ps_decoder_s* decoder)
    : m_decoder(decoder)
{
}

SphinxDecoder::~SphinxDecoder()
{
    fe_free(m_frontEnd);
    ps_free(m_decoder);
}

void SphinxDecoder::startStream(Listener listener)
{
    m_stream = {std::move(listener)};
    const std::scoped_lock lock(setUpMutex);
    fe_free(std::exchange(m_frontEnd, fe_init_auto_r(ps_get_config(m_decoder))));
    fe_start_stream(m_frontEnd);
    fe_start_utt(m_frontEnd);
}

void SphinxDecoder::feed(QByteArrayView audio)
{
    std::array<qint16, kSamplesPerStep> samples;
    m_stream.unread += audio;
    QByteArrayView rest = m_stream.unread;
    for (; rest.size() >= qsizetype(sizeof samples); rest = rest.sliced(sizeof samples)) {
        qFromLittleEndian<qint16>(rest.data(), samples.size(), samples.data());
        m_stream.bytesRead += sizeof samples;
        extractFrames(samples.data(), samples.size());

        if (m_stream.isCalibrated || m_stream.framesSeen + m_stream.frames.size() >= kOpeningFrames)
            searchFrames();
        const bool isOverlong =
            m_stream.isInSentence
            && lengthOfAudio(m_stream.bytesRead) - m_stream.sentence.start > kLongestSentence;
        if (!fe_get_vad_state(m_frontEnd) || isOverlong)
            endSentence();
    }
    m_stream.unread = rest.toByteArray();
    if (m_stream.isInSentence)
        report(false);
}

void SphinxDecoder::endSentence()
{
    searchFrames();
    if (!std::exchange(m_stream.isInSentence, false))
        return;
    ps_end_utt(m_decoder);
    report(true);
}

void SphinxDecoder::extractFrames(const qint16* samples, size_t count)
{
    std::array<Cepstrum, kMaxFramesPerStep> frames;
    int32 frameCount = kMaxFramesPerStep;
    int32 firstFrame = 0;
    fe_process_frames(m_frontEnd, &samples, &count, pointersTo(frames).data(), &frameCount, &firstFrame);
    m_stream.frames.insert(m_stream.frames.end(), frames.begin(), frames.begin() + frameCount);
}

/// Takes the colour of the voice and the microphone from the opening speech, as it comes: left to itself the
/// decoder needs several seconds to find it, which is most of a dictation. Waiting for the whole second
/// before searching would leave that second to search after a short dictation has ended.
void SphinxDecoder::calibrate()
{
    Cepstrum& mean = m_stream.mean;
    for (const Cepstrum& frame : m_stream.frames) {
        if (frame[0] < 0) // digital silence
            continue;
        ++m_stream.framesHeard;
        for (size_t index = 0; index < mean.size(); ++index)
            mean[index] += (frame[index] - mean[index]) / float(m_stream.framesHeard);
    }
    m_stream.framesSeen += m_stream.frames.size();
    cmn_live_set(ps_get_feat(m_decoder)->cmn_struct, mean.data());
    // A click or a breath is too little to go by for the rest of the stream.
    m_stream.isCalibrated = m_stream.framesSeen >= kCalibrationFrames;
}

void SphinxDecoder::searchFrames()
{
    if (m_stream.frames.empty())
        return;
    if (!m_stream.isCalibrated)
        calibrate();
    if (!std::exchange(m_stream.isInSentence, true)) {
        ps_start_utt(m_decoder);
        const Duration sinceStart = qsizetype(m_stream.frames.size()) * kFrameLength;
        m_stream.sentence.start = std::max(0ms, lengthOfAudio(m_stream.bytesRead) - sinceStart);
    }
    // Singly: a batch larger than the decoder's own small buffer is lost.
    for (mfcc_t* frame : pointersTo(m_stream.frames))
        ps_process_cep(m_decoder, &frame, 1, FALSE, FALSE);
    m_stream.frames.clear();
}

/// The best path through the ended sentence's lattice of words, which gets more of them right than the search
/// alone: its words, timed from `start` and rated. Empty when there is none.
std::vector<Word> SphinxDecoder::rescore(Duration start) const
{
    ps_lattice_t* lattice = ps_get_lattice(m_decoder);
    if (!lattice)
        return {};
    cmd_ln_t* config = ps_get_config(m_decoder);
    ngram_model_t* model = ps_get_lm(m_decoder, kSearch);
    const float32 acousticScale = 1 / cmd_ln_float32_r(config, "-ascale");
    ps_latlink_t* link = ps_lattice_bestpath(
        lattice, model, cmd_ln_float32_r(config, "-bestpathlw") / cmd_ln_float32_r(config, "-lw"),
        acousticScale);
    if (!link)
        return {};
    ps_lattice_posterior(lattice, model, acousticScale);

    std::vector<Word> words;
    const auto add = [&](ps_latnode_t* node, int first, int last, double confidence) {
        const char* word = ps_latnode_baseword(lattice, node);
        if (word[0] != '<' && word[0] != '[') // silence, the bounds of the sentence, and noises
            words.insert(words.begin(), {QString::fromUtf8(word), start + first * kFrameLength,
                                         start + (last + 1) * kFrameLength, confidence});
    };
    // From the end: the last link's own end, then the word that each link leaves, which the link times.
    for (bool isLast = true; link; link = ps_latlink_pred(link), isLast = false) {
        ps_latnode_t* from = nullptr;
        ps_latnode_t* to = ps_latlink_nodes(link, &from);
        if (isLast) {
            int16 firstEnd = 0;
            int16 lastEnd = 0;
            add(to, ps_latnode_times(to, &firstEnd, &lastEnd), lastEnd, 1);
        }
        int16 first = 0;
        const int last = ps_latlink_times(link, &first);
        add(from, first, last, probabilityOf(ps_latlink_prob(lattice, link, nullptr)));
    }
    return words;
}

void SphinxDecoder::report(bool isFinal)
{
    Sentence& sentence = m_stream.sentence;
    const Duration end = lengthOfAudio(m_stream.bytesRead);
    std::vector<Word> words = isFinal && end - sentence.start <= kLongestRescoredSentence
                                  ? rescore(sentence.start)
                                  : std::vector<Word>();
    QStringList texts;
    for (const Word& word : words)
        texts << word.text;
    QString text = texts.join(' ');
    if (words.empty()) {
        text = QString::fromUtf8(ps_get_hyp(m_decoder, nullptr));
        words = searchedWords(sentence.start);
    }
    const bool isNews = text != sentence.text || (isFinal && !text.isEmpty());
    sentence = {sentence.index, text, sentence.start, end, isFinal};
    if (isNews) {
        double sum = 0;
        for (const Word& word : words)
            sum += word.confidence;
        sentence.confidence = words.empty() ? 0 : sum / double(words.size());
        sentence.words = std::move(words);
        m_stream.listener(sentence);
    }
    if (isFinal)
        sentence = {.index = sentence.index + (text.isEmpty() ? 0 : 1)};
}

/// The search's own words, timed from `start`. The frames of a sentence follow each other without a gap: the
/// front end drops only the silence between sentences.
std::vector<Word> SphinxDecoder::searchedWords(Duration start) const
{
    std::vector<Word> words;
    for (ps_seg_t* segment = ps_seg_iter(m_decoder); segment; segment = ps_seg_next(segment)) {
        const QString word = QString::fromUtf8(ps_seg_word(segment));
        if (word.startsWith('<') || word.startsWith('[')) // silence and noise
            continue;
        int first = 0;
        int last = 0;
        ps_seg_frames(segment, &first, &last);
        words.push_back({word.section('(', 0, 0), start + first * kFrameLength,
                         start + (last + 1) * kFrameLength,
                         probabilityOf(ps_seg_prob(segment, nullptr, nullptr, nullptr))});
    }
    return words;
}

/// A posterior comes out a little above 1 where its logarithm was rounded.
double SphinxDecoder::probabilityOf(int logarithm) const
{
    return std::clamp(logmath_exp(ps_get_logmath(m_decoder), logarithm), 0.0, 1.0);
}

} // namespace norvi::local
