#pragma once

#include "local_asr/ModelDownloadManager.h"

namespace norvi {

/// Tells the log how a download goes, and the user how it has ended. It outlives the settings page, which
/// may have been left by then.
class ModelDownloadReporter : public QObject {
    Q_OBJECT

public:
    explicit ModelDownloadReporter(const ModelDownloadManager& downloads);

signals:
    void succeeded(const QString& message, const QString& informativeText);
    void failed(const QString& message, const QString& informativeText);

private:
    void report(const Result<QString>& installFolder);
};

} // namespace norvi
