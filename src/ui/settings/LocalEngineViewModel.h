#pragma once

#include "local_asr/AvailableModelsManager.h"
#include "local_asr/ModelDownloadManager.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The catalogue of on-device models, and the download of one. A download goes on when the page is left.
class LocalEngineViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    /// For each model, the properties of its ModelDownloadCard.
    Q_PROPERTY(QVariantList availableModels READ availableModels NOTIFY availableModelsChanged)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY downloadChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadChanged)
    Q_PROPERTY(int downloadPercent READ downloadPercent NOTIFY downloadChanged)

public:
    LocalEngineViewModel(const Settings& settings, AvailableModelsManager& catalogue,
                         ModelDownloadManager& downloads);

    /// Looks at the disk each time.
    QVariantList availableModels() const;
    void loadAvailableModels();

    bool isDownloading() const { return m_downloads.isDownloading(); }
    double downloadProgress() const { return m_downloads.progress(); }
    int downloadPercent() const { return int(downloadProgress() * 100); }

    Q_INVOKABLE void downloadModel(int index);
    Q_INVOKABLE void openFolder(int index) const;
    Q_INVOKABLE void copyPath(int index) const;

signals:
    void availableModelsChanged();
    void downloadChanged();

private:
    void handleResult(const Result<QString>& installFolder);

    const Settings& m_settings;
    AvailableModelsManager& m_catalogue;
    ModelDownloadManager& m_downloads;
    AvailableModelsManager::Models m_models;
};

} // namespace norvi
