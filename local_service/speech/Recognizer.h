#pragma once

#include "local_service/speech/Transcription.h"
#include "util/Clock.h"

#include <QThreadPool>

#include <atomic>

namespace norvi::local {

/// Runs all recognition, off the thread that serves requests. Live streams never wait behind files.
///
/// The model is loaded when a stream or a file first needs it, and let go once nothing has used it for a
/// while, since it is most of what the service holds.
class Recognizer : public QObject {
public:
    /// How long the model stays loaded once nothing uses it.
    static constexpr Duration kRestPeriod = 30s;

    explicit Recognizer(Clock& clock);
    /// Every stream must have been finished or cancelled. Pending completions are dropped.
    ~Recognizer() override;

    /// Accepts the name of English in either provider's terms ("en-US", "16k_en", Tencent's multilingual
    /// "16k_zh_en_2.0"), and no name at all.
    static Result<> checkLanguage(const QString& name);

    /// Refuses when too many streams are running. The stream's audio waits while the model loads.
    Result<> start(const std::shared_ptr<Transcription>& transcription);
    /// Whether `start` would take another stream now.
    bool hasRoomForAStream() const;

    /// `content` is that of an audio file, in any of the usual formats.
    void measure(const QByteArray& content, Completion<Duration> done);
    void transcribe(const QByteArray& content, Completion<QString> done);
    void transcribeFile(const QString& path, Completion<QString> done);

    /// Those in use and the spare.
    int loadedDecoders() const;

private:
    template <typename T>
    void inBackground(std::function<Result<T>()> work, Completion<T> done);
    Result<> withDecoder(const std::function<void(SphinxDecoder&)>& work);
    /// Keeps it as the spare, unless there is one already.
    void giveBack(std::unique_ptr<SphinxDecoder> decoder);
    void letSpareGo();
    Result<QString> recognize(const QByteArray& content);

    /// A decoder takes close to 100 MB, so only one is kept between uses.
    std::unique_ptr<SphinxDecoder> m_spareDecoder;
    int m_decodersInUse = 0;
    mutable std::mutex m_spareMutex;
    std::atomic<bool> m_isStopping = false;
    /// Runs from the last time a decoder was given back.
    Timer m_rest;
    QThreadPool m_streams;
    QThreadPool m_files;
};

} // namespace norvi::local
