/*
 * Turns the model catalogue into cards for the view, and starts and follows the download of a
 * model. The list in m_models is filled by loadAvailableModels and stays empty until that has run;
 * the indexes that the view passes back are positions in it. A finished download loads the list
 * again, so the cards are read afresh from the disk.
 */
#include "ui/settings/LocalEngineViewModel.h"

#include "config/Settings.h"
#include "util/Logger.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>

namespace norvi {

namespace {

/// A download that broke off after the model file must be offered again: that file is no use alone.
bool isDownloaded(const AvailableModel& model)
{
    const auto isPresent = [&](const ModelFile& file) {
        return QFileInfo::exists(model.resolvedInstallPath() + '/' + file.name);
    };
    const auto isMissing = [&](const ModelFile& file) { return file.required && !isPresent(file); };
    // Partial means that the first file is there but a required one is not. With two required
    // files and only the first on disk, this is true and the model counts as not downloaded.
    // Without the first file it is false, and isInstalled alone decides.
    const bool isPartial =
        !model.files.empty() && isPresent(model.files.front()) && std::ranges::any_of(model.files, isMissing);
    return model.isInstalled() && !isPartial;
}

} // namespace

LocalEngineViewModel::LocalEngineViewModel(const Settings& settings, AvailableModelsManager& catalogue,
                                           ModelDownloadManager& downloads)
    : m_settings(settings)
    , m_catalogue(catalogue)
    , m_downloads(downloads)
{
    connect(&downloads, &ModelDownloadManager::progressChanged, this, &LocalEngineViewModel::downloadChanged);
    connect(&downloads, &ModelDownloadManager::finished, this, &LocalEngineViewModel::handleResult);
}

QVariantList LocalEngineViewModel::availableModels() const
{
    // The setting names a file and a card names a folder, so the file's parent is compared:
    // /models/a/x.bin marks the card of /models/a. An empty setting marks none.
    const QString activeFile = m_settings.get(kLocalModelPath);
    QVariantList cards;
    for (const AvailableModel& model : m_models) {
        const QString folder = model.resolvedInstallPath();
        cards.append(QVariantMap{
            {"name", model.name},
            {"description", model.description},
            {"language", model.language},
            {"sizeMb", model.sizeMb},
            {"accuracy", model.accuracy},
            {"modelPath", folder},
            {"isDownloaded", isDownloaded(model)},
            {"isCurrentModel", !activeFile.isEmpty() && QFileInfo(activeFile).path() == folder},
        });
    }
    return cards;
}

void LocalEngineViewModel::loadAvailableModels()
{
    // The cached list is dropped first, so that the manager cannot answer with the one from before
    // a download.
    m_catalogue.cachedModels.reset();
    m_models = m_catalogue.getAvailableModels();
    Logger::info(QString("[Settings] 加载了 %1 个可用模型").arg(m_models.size()));
    for (const AvailableModel& model : m_models)
        Logger::info("[Settings] 模型: " + model.name + ", 描述: " + model.description);
    emit availableModelsChanged();
}

void LocalEngineViewModel::downloadModel(int index)
{
    // One download at a time: a second request is logged and dropped, not queued.
    if (isDownloading())
        return Logger::warning("[Settings] 已有下载任务进行中");
    // A copy, as loadAvailableModels replaces the list and a reference into it would then dangle.
    const AvailableModel model = m_models.at(index);
    Logger::info("[Settings] 开始下载模型: " + model.name);
    m_downloads.downloadModel(model);
    // Tells the view that isDownloading may have changed, without waiting for the first progress
    // signal.
    emit downloadChanged();
}

void LocalEngineViewModel::openFolder(int index) const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_models.at(index).resolvedInstallPath()));
}

void LocalEngineViewModel::copyPath(int index) const
{
    QGuiApplication::clipboard()->setText(m_models.at(index).resolvedInstallPath());
}

void LocalEngineViewModel::handleResult(const Result<QString>& installFolder)
{
    // Sent after a failure too, as the download has ended either way. Only a success can have
    // added a model, so only then is the list loaded again.
    emit downloadChanged();
    if (installFolder)
        loadAvailableModels();
}

} // namespace norvi
