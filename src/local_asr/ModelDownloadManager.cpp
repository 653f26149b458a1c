/*
 * Downloads the files of a model one by one into its install folder, then stores the path of the
 * installed model in the settings. A single Download holds the state of the run.
 * downloadNextFile() opens an output and starts a transfer, receiveData() writes what arrives,
 * transferEnded() commits it on m_disk, and fileSaved() returns to downloadNextFile() until no
 * file is left. The run ends in finish(), which destroys that state, so a method has to return at
 * once after calling it or one of the methods that fail the run.
 */
#include "local_asr/ModelDownloadManager.h"

#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "util/Files.h"
#include "util/Logger.h"
#include "util/UrlLoadingError.h"

#include <QNetworkAccessManager>
#include <QSaveFile>

#include <utility>

namespace norvi {

namespace {

// Limits the wait for the next data, not the whole transfer: awaitData() starts it anew at each
// arrival.
constexpr auto kLongestSilence = 300s;
constexpr auto kProgressInterval = 100ms;

Error downloadError(ModelDownloadError code, const QString& description)
{
    return Error::make(kModelDownloadErrorDomain, code, description);
}

Error downloadFailed(const QString& message)
{
    return downloadError(ModelDownloadError::downloadFailed, "下载失败: " + message);
}

/// 0 while there is no answer.
int statusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(const QNetworkReply& reply)
{
    return statusOf(reply) / 100 == 2;
}

// A bad status goes first, so a 404 reads "HTTP 404" whatever error the reply reports. With no
// status at all, the loading error is returned as it is; if the transfer breaks after a 2xx
// status, it is wrapped as a failed download.
std::optional<Error> transferError(const QNetworkReply& reply)
{
    if (statusOf(reply) != 0 && !isSuccess(reply))
        return downloadFailed(QString("HTTP %1").arg(statusOf(reply)));
    if (reply.error() == QNetworkReply::NoError)
        return std::nullopt;
    const Error cause = urlLoadingError(reply.error());
    return isSuccess(reply) ? downloadFailed(cause.description) : cause;
}

} // namespace

// The output is owned here. A QSaveFile that is destroyed before its commit discards what was
// written, so dropping a Download leaves an earlier file of that name as it was.
struct ModelDownloadManager::Download {
    AvailableModel model;
    ProgressHandler progressHandler;
    Completion<QString> completionHandler;
    size_t savedCount = 0;
    double progress = 0;
    Instant nextReport;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QSaveFile> output;

    // Valid only while savedCount is below the number of files.
    const ModelFile& file() const { return model.files[savedCount]; }
};

ModelDownloadManager::ModelDownloadManager(Settings& settings, Clock& clock)
    : m_settings(settings)
    , m_clock(clock)
{
}

// Defined here because destroying a Download needs its complete type, which only this file has.
ModelDownloadManager::~ModelDownloadManager() = default;

void ModelDownloadManager::downloadModel(const AvailableModel& model, ProgressHandler progress,
                                         Completion<QString> completion)
{
    // Refuses only the new request: its completion is called, but `finished` isn't emitted, and
    // the running download keeps its state.
    if (isDownloading()) {
        if (completion)
            completion(
                failure(downloadError(ModelDownloadError::downloadInProgress, "已有下载任务正在进行")));
        return;
    }

    Logger::info("[ModelDownload] 开始下载模型: " + model.name);
    m_download = std::make_unique<Download>(Download{model, std::move(progress), std::move(completion)});
    if (const Result<> created = createDirectory(model.resolvedInstallPath()); !created) {
        Logger::error("[ModelDownload] 创建目录失败: " + created.error().description);
        return finish(failure(created.error()));
    }
    Logger::info("[ModelDownload] 创建目录: " + model.resolvedInstallPath());
    downloadNextFile();
}

double ModelDownloadManager::progress() const
{
    return m_download ? m_download->progress : 0;
}

void ModelDownloadManager::downloadNextFile()
{
    const AvailableModel& model = m_download->model;
    // A model without files also gets here at once, and downloadCompleted() then decides whether
    // there is something to use.
    if (m_download->savedCount == model.files.size())
        return downloadCompleted();

    const ModelFile& file = m_download->file();
    Logger::info("[ModelDownload] 下载文件: " + file.name
                 + QString(" (%1/%2)").arg(m_download->savedCount + 1).arg(model.files.size()));
    // Strict parsing leaves a malformed address invalid instead of repairing it.
    const QUrl url(file.url, QUrl::StrictMode);
    if (!isWebAddress(url))
        return finish(failure(downloadError(ModelDownloadError::invalidURL, "无效的下载地址: " + file.url)));
    // The name is appended to the install folder below, so it is checked before a file is opened.
    if (!file.hasPlainName())
        return failToSave(downloadFailed("not a plain file name: " + file.name));

    m_download->output = std::make_unique<QSaveFile>(model.resolvedInstallPath() + '/' + file.name);
    // Without a buffer, a full disk shows up in the write() of receiveData() rather than later.
    if (!m_download->output->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failToSave(fileError(*m_download->output));
    startTransfer(url);
}

void ModelDownloadManager::startTransfer(const QUrl& url)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_download->reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::readyRead, this, &ModelDownloadManager::receiveData);
    connect(reply, &QNetworkReply::finished, this, &ModelDownloadManager::transferEnded);
    awaitData();
}

void ModelDownloadManager::awaitData()
{
    m_silence.start(kLongestSilence, [this] { failToTransfer(urlLoadingError(UrlLoadingCode::timedOut)); });
}

void ModelDownloadManager::receiveData()
{
    awaitData();
    QNetworkReply& reply = *m_download->reply;
    QSaveFile& output = *m_download->output;
    // Read even when the status is bad, so that the body of an error answer is dropped and never
    // gets into the file.
    const QByteArray bytes = reply.readAll();
    if (!isSuccess(reply))
        return;
    if (output.write(bytes) != bytes.size())
        return failToSave(fileError(output));

    // The whole is reported once the file is saved.
    const qint64 expected = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // An unknown length converts to 0, which no position is below, so nothing is reported and
    // nothing is divided by zero.
    if (output.pos() < expected && m_clock.now() >= m_download->nextReport)
        reportProgress(double(output.pos()) / double(expected));
}

void ModelDownloadManager::transferEnded()
{
    if (const auto error = transferError(*m_download->reply))
        return failToTransfer(*error);

    // The timer and the reply are let go before the commit, since either could lead to finish(),
    // which would destroy the output while it is being committed.
    m_silence.stop();
    // Deleted later because this runs inside the reply's own signal. The cleared pointer keeps
    // finish() from aborting a reply that has ended.
    std::exchange(m_download->reply, nullptr)->deleteLater();
    // Committing waits until the whole file is on the disk.
    m_disk.run([output = m_download->output.get()] { return output->commit(); },
               [this](bool isSaved) { isSaved ? fileSaved() : failToSave(fileError(*m_download->output)); });
}

void ModelDownloadManager::fileSaved()
{
    Logger::info("[ModelDownload] ✅ 文件保存成功: " + m_download->file().name);
    ++m_download->savedCount;
    // The count has just risen, so 0 of the next file stands for all of the saved ones. This
    // report doesn't wait for the interval.
    reportProgress(0);
    downloadNextFile();
}

void ModelDownloadManager::downloadCompleted()
{
    const QString folder = m_download->model.resolvedInstallPath();
    const std::optional<QString> modelFile = m_download->model.installedModelFile();
    // A stored path to nothing would take the place of a model that works.
    if (!modelFile)
        return failToTransfer(downloadFailed("没有可用的模型文件"));
    Logger::info("[ModelDownload] ✅ 模型下载完成: " + *modelFile);
    // Stored before finish(), so the completion already finds the new path. The setting holds the
    // file, while the result is the folder.
    m_settings.set(kLocalModelPath, *modelFile);
    Logger::info("[ModelDownload] 已设置模型路径到配置");
    finish(folder);
}

void ModelDownloadManager::reportProgress(double fractionOfFile)
{
    Download& download = *m_download;
    // Each file has the same share, whatever its size: with 1 of 4 saved and half of the next
    // received, this is 1.5 / 4 = 0.375.
    download.progress = (double(download.savedCount) + fractionOfFile) / double(download.model.files.size());
    download.nextReport = m_clock.now() + kProgressInterval;
    if (download.progressHandler)
        download.progressHandler(download.progress);
    emit progressChanged(download.progress);
}

void ModelDownloadManager::failToTransfer(const Error& error)
{
    Logger::error("[ModelDownload] ❌ 下载失败: " + error.description);
    finish(failure(error));
}

void ModelDownloadManager::failToSave(const Error& error)
{
    Logger::error("[ModelDownload] ❌ 文件保存失败: " + error.description);
    finish(failure(error));
}

void ModelDownloadManager::finish(const Result<QString>& result)
{
    m_silence.stop();
    if (QNetworkReply* reply = m_download->reply) {
        // Disconnected first, as abort() emits the reply's finished signal, which would bring
        // transferEnded() and a second finish() into this one.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // The state is cleared before anyone is told, so the completion may start another download.
    // The handler is copied out first, because the old Download, along with any uncommitted
    // output, is destroyed at the end of this statement.
    const Completion<QString> completion = std::exchange(m_download, nullptr)->completionHandler;
    if (completion)
        completion(result);
    emit finished(result);
}

} // namespace norvi
