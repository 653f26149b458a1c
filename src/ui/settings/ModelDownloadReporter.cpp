/*
 * Listens to the download manager, writes progress and outcome to the log, and turns the outcome
 * into a message signal for whoever shows it.
 */
#include "ui/settings/ModelDownloadReporter.h"

#include "util/Logger.h"

namespace norvi {

ModelDownloadReporter::ModelDownloadReporter(const ModelDownloadManager& downloads)
{
    connect(&downloads, &ModelDownloadManager::progressChanged, this, [](double fraction) {
        // The cast cuts off the fraction of a percent: 0.427 is logged as 42%.
        Logger::info(QString("[Settings] 下载进度: %1%").arg(int(fraction * 100)));
    });
    connect(&downloads, &ModelDownloadManager::finished, this, &ModelDownloadReporter::report);
}

void ModelDownloadReporter::report(const Result<QString>& installFolder)
{
    // The folder may be read only on success and the error only on failure, so the result is
    // tested first.
    if (installFolder) {
        Logger::info("[Settings] ✅ 模型下载成功: " + *installFolder);
        emit succeeded("Model Download Complete",
                       "Model downloaded successfully to:\n" + *installFolder
                           + "\n\nIt has been automatically set as the active model.");
    } else {
        Logger::error("[Settings] ❌ 模型下载失败: " + installFolder.error().description);
        emit failed("Download Failed", installFolder.error().description);
    }
}

} // namespace norvi
