#pragma once

#include "local_asr/AvailableModel.h"
#include "util/Error.h"

#include <QStringList>

namespace norvi {

class AvailableModelsManager;
class Settings;

/// Where the models live. Every answer comes afresh from the catalogue, the settings and the disk.
class ModelPathManager {
public:
    ModelPathManager(AvailableModelsManager& catalogue, const Settings& settings);

    /// The one that the stored model path lies in, else the first installed, else the first.
    std::optional<AvailableModel> getCurrentModel() const;

    static QString modelsRootDirectory();
    QString currentModelDirectory() const;
    QString modelFilePath() const;

    /// What the current model lacks; empty when it is complete.
    QStringList checkModelFiles() const;
    double totalModelSizeMB() const;

    Result<> setupModelDirectories() const;
    void printModelInfo() const;

private:
    AvailableModelsManager& m_catalogue;
    const Settings& m_settings;
};

} // namespace norvi
