#pragma once

#include "local_asr/AvailableModel.h"
#include "util/BackgroundQueue.h"
#include "util/Clock.h"
#include "util/Error.h"

#include <memory>

class QNetworkAccessManager;

namespace norvi {

class Settings;

inline constexpr auto kModelDownloadErrorDomain = "ModelDownloadError";

enum class ModelDownloadError { invalidURL, downloadFailed, downloadInProgress };

/// Downloads one model at a time, and makes it the one to use. A file is replaced only by a complete one.
/// A download outlives whoever asked for it; the signals let anyone else follow it.
class ModelDownloadManager : public QObject {
    Q_OBJECT

public:
    using ProgressHandler = std::function<void(double fraction)>;

    ModelDownloadManager(Settings& settings, Clock& clock);
    ~ModelDownloadManager() override;

    /// Completes with the install folder; if it cannot start, before it returns. Progress comes with each
    /// saved file, and between those at most ten times a second. Either handler may be empty.
    void downloadModel(const AvailableModel& model, ProgressHandler progress = {},
                       Completion<QString> completion = {});

    bool isDownloading() const { return m_download != nullptr; }
    /// Of the running download, from 0 to 1.
    double progress() const;

signals:
    void progressChanged(double fraction);
    /// Follows the completion of every download that was not refused for another.
    void finished(const norvi::Result<QString>& installFolder);

private:
    struct Download;

    void downloadNextFile();
    void startTransfer(const QUrl& url);
    void awaitData();
    void receiveData();
    void transferEnded();
    void fileSaved();
    void downloadCompleted();
    void reportProgress(double fractionOfFile);
    void failToTransfer(const Error& error);
    void failToSave(const Error& error);
    void finish(const Result<QString>& result);

    Settings& m_settings;
    Clock& m_clock;
    Timer m_silence{m_clock};
    QNetworkAccessManager* m_network = nullptr;
    std::unique_ptr<Download> m_download;
    BackgroundQueue m_disk;
};

} // namespace norvi
