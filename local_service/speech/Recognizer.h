#pragma once

#include "local_service/speech/Transcription.h"

#include <QThreadPool>

#include <atomic>

namespace norvi::local {

/// Runs all recognition, off the thread that serves requests. Live streams never wait behind files.
class Recognizer : public QObject {
public:
    Recognizer();
    /// Every stream must have been finished or cancelled. Pending completions are dropped.
    ~Recognizer() override;

    /// Accepts the name of English in either provider's terms ("en-US", "16k_en", Tencent's multilingual
    /// "16k_zh_en_2.0"), and no name at all.
    static Result<> checkLanguage(const QString& name);

    /// Loads the model ahead of its first use.
    void warmUp();
    /// Refuses when too many streams are running.
    Result<> start(const std::shared_ptr<Transcription>& transcription);

    /// `content` is that of an audio file, in any of the usual formats.
    void measure(const QByteArray& content, Completion<Duration> done);
    void transcribe(const QByteArray& content, Completion<QString> done);
    void transcribeFile(const QString& path, Completion<QString> done);

private:
    template <typename T>
    void inBackground(std::function<Result<T>()> work, Completion<T> done);
    Result<> withDecoder(const std::function<void(SphinxDecoder&)>& work);
    Result<QString> recognize(const QByteArray& content);

    /// A decoder takes over 100 MB, so only one is kept between uses.
    std::unique_ptr<SphinxDecoder> m_spareDecoder;
    std::mutex m_spareMutex;
    std::atomic<bool> m_hasBeenUsed = false;
    std::atomic<bool> m_isStopping = false;
    QThreadPool m_streams;
    QThreadPool m_files;
};

} // namespace norvi::local
