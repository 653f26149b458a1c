/*
 * Runs recognition on two thread pools, one for live streams and one for files, so that neither
 * takes the other's threads. Work in both borrows a decoder through `withDecoder`, which takes the
 * spare or loads a new one and then hands it to `giveBack`. `m_spareMutex` guards the spare and
 * the count of those in use. Results for files are posted back to the Recognizer's own thread,
 * where the timer that lets the spare go runs too.
 */
#include "local_service/speech/Recognizer.h"

#include "local_service/http/Refusal.h"
#include "local_service/speech/SphinxDecoder.h"
#include "media/AudioPreprocessor.h"
#include "util/Files.h"

#include <QFile>
#include <QRegularExpression>

#include <malloc.h>

namespace norvi::local {

namespace {

// Together with the file threads this bounds the decoders at work at once to 6 + 3 = 9.
constexpr int kMaxStreams = 6;
constexpr int kFileThreads = 3;
// 500 ms at 32 bytes each, so 16000 bytes. `recognize` looks at `m_isStopping` after each part.
constexpr qsizetype kFileStep = 500 * kBytesPerMillisecond;

/// Decodes in parts, since the samples of a long recording would take as much memory as its file, or more.
Result<> decodeContent(const QByteArray& content, const std::function<bool(QByteArrayView)>& take)
{
    return AudioPreprocessor::convertToPCM(content, kSampleRate, kFileStep, take)
        .map_error([](const Error& cause) {
            return refusal(Status::BadRequest, "The upload cannot be read as audio: " + cause.description)
                .value();
        });
}

/// Hands the pages of what was freed back to the system. A decoder is made of many small blocks, which the
/// allocator would otherwise keep for itself, in the arena of each thread that ever held one.
void releaseFreedMemory()
{
    malloc_trim(0);
}

} // namespace

Recognizer::Recognizer(Clock& clock)
    : m_rest(clock)
{
    m_streams.setMaxThreadCount(kMaxStreams);
    m_files.setMaxThreadCount(kFileThreads);
}

Recognizer::~Recognizer()
{
    // The flag goes first, so that a file being recognised can stop after its current part, and
    // clear() drops the files still queued. Streams do not look at the flag, so waiting for them
    // relies on their having been finished or cancelled. Both waits are needed because the workers
    // use this object.
    m_isStopping = true;
    m_files.clear();
    m_files.waitForDone();
    m_streams.waitForDone();
}

Result<> Recognizer::checkLanguage(const QString& name)
{
    // "en", "en-US" and "16k_en" match, but "english" does not: after "en" must come the end, a
    // hyphen or an underscore. The multilingual names have "zh" first, so they need the list
    // below.
    static const QRegularExpression english("^(16k_)?en($|[-_])", QRegularExpression::CaseInsensitiveOption);
    // Norvi asks Tencent for English by the names of its multilingual engines.
    static const QStringList multilingual{"16k_zh_en_2.0", "16k_zh_en_speaker_2.0"};
    if (name.isEmpty() || multilingual.contains(name) || english.match(name).hasMatch())
        return {};
    return refusal(Status::BadRequest, "The local speech service recognises English only.");
}

Result<> Recognizer::start(const std::shared_ptr<Transcription>& transcription)
{
    // tryStart() never queues: without a free thread it returns false at once. The task holds its
    // own reference to the transcription, which therefore outlives a session that goes away during
    // the run.
    const bool isStarted = m_streams.tryStart([this, transcription] {
        transcription->report(withDecoder([&](SphinxDecoder& decoder) { transcription->run(decoder); }));
    });
    if (!isStarted)
        return refusal(Status::TooManyRequests, "Too many streams are being recognised at once.");
    return {};
}

bool Recognizer::hasRoomForAStream() const
{
    // True only for the moment, so `start` still makes its own check.
    return m_streams.activeThreadCount() < kMaxStreams;
}

void Recognizer::measure(const QByteArray& content, Completion<Duration> done)
{
    inBackground<Duration>(
        [content] {
            // Adds up the sizes of the parts without keeping them, and needs no decoder. 320000
            // bytes of samples come to 10 seconds.
            qsizetype size = 0;
            const auto count = [&size](QByteArrayView part) {
                size += part.size();
                return true;
            };
            return decodeContent(content, count).map([&size] { return lengthOfAudio(size); });
        },
        std::move(done));
}

void Recognizer::transcribe(const QByteArray& content, Completion<QString> done)
{
    inBackground<QString>([this, content] { return recognize(content); }, std::move(done));
}

void Recognizer::transcribeFile(const QString& path, Completion<QString> done)
{
    inBackground<QString>(
        [this, path]() -> Result<QString> {
            // Mapped, so that only the part being decoded need be in memory.
            QFile file(path);
            const uchar* mapped = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
            if (!mapped)
                return failure(fileError(file));
            // fromRawData() does not copy, so `file` and its mapping must last until `recognize`
            // returns.
            return recognize(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()));
        },
        std::move(done));
}

// `work` runs on a pool thread, because the capture that holds its result is evaluated there
// before the call is posted. Only `done` runs on the Recognizer's thread.
template <typename T>
void Recognizer::inBackground(std::function<Result<T>()> work, Completion<T> done)
{
    m_files.start([this, work = std::move(work), done = std::move(done)]() mutable {
        // The completion moves, so that what it holds is also destroyed on its own thread.
        QMetaObject::invokeMethod(this, [result = work(), done = std::move(done)] { done(result); });
    });
}

int Recognizer::loadedDecoders() const
{
    // A decoder still being loaded counts too, since `withDecoder` raises the count before it
    // loads.
    const std::scoped_lock lock(m_spareMutex);
    return m_decodersInUse + (m_spareDecoder ? 1 : 0);
}

Result<> Recognizer::withDecoder(const std::function<void(SphinxDecoder&)>& work)
{
    Result<std::unique_ptr<SphinxDecoder>> decoder;
    {
        const std::scoped_lock lock(m_spareMutex);
        *decoder = std::move(m_spareDecoder);
        ++m_decodersInUse;
    }
    // Loaded outside the lock, since others need the mutex meanwhile.
    if (!*decoder)
        decoder = SphinxDecoder::load();
    if (decoder)
        work(**decoder);
    const Result<> outcome = decoder ? Result<>() : failure(decoder.error());
    // Called after a failed load too, with null, so that the count goes down again.
    giveBack(decoder ? std::move(*decoder) : nullptr);
    return outcome;
}

void Recognizer::giveBack(std::unique_ptr<SphinxDecoder> decoder)
{
    // Posted, since this runs on a worker while the timer belongs to the Recognizer's thread.
    QMetaObject::invokeMethod(this, [this] { m_rest.start(kRestPeriod, [this] { letSpareGo(); }); });
    {
        const std::scoped_lock lock(m_spareMutex);
        --m_decodersInUse;
        if (!m_spareDecoder)
            m_spareDecoder = std::move(decoder);
    }
    // Still set only if there was a spare already. The surplus decoder is freed here, after the
    // lock is released.
    if (decoder) {
        decoder.reset();
        releaseFreedMemory();
    }
}

void Recognizer::letSpareGo()
{
    std::shared_ptr<SphinxDecoder> spare;
    {
        const std::scoped_lock lock(m_spareMutex);
        // Null if a stream or file has taken the spare meanwhile; then there is nothing to free.
        spare = std::move(m_spareDecoder);
    }
    // Off this thread, since a decoder takes a while to free.
    if (spare)
        m_files.start([spare = std::move(spare)]() mutable {
            spare.reset();
            releaseFreedMemory();
        });
}

Result<QString> Recognizer::recognize(const QByteArray& content)
{
    QStringList sentences;
    Result<> decoded;
    const auto decodeAll = [&](SphinxDecoder& decoder) {
        decoder.startStream([&sentences](const Sentence& sentence) {
            if (sentence.isFinal && !sentence.text.isEmpty())
                sentences += sentence.text;
        });
        decoded = decodeContent(content, [&](QByteArrayView part) {
            decoder.feed(part);
            return !m_isStopping;
        });
        // A recording may stop in mid-sentence, without the pause that would end it.
        decoder.endSentence();
    };
    // A failed load is reported first, then a failure to decode the audio, which also discards the
    // sentences found so far.
    return withDecoder(decodeAll).and_then([&decoded] { return decoded; }).map([&sentences] {
        return sentences.join(' ');
    });
}

} // namespace norvi::local
