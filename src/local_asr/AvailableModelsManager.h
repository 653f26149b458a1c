#pragma once

#include "local_asr/AvailableModel.h"

namespace norvi {

/// Finds and reads the catalogue of the models that can be downloaded. For the GUI thread.
class AvailableModelsManager {
public:
    using Models = std::vector<AvailableModel>;

    explicit AvailableModelsManager(QString bundleDirectory = ":/norvi");

    /// The first catalogue that can be read: the program's own, a checkout's, the user's. Empty without any.
    Models getAvailableModels();

    /// Reset it to have the catalogue read again.
    std::optional<Models> cachedModels;

    /// A bad entry rejects the whole file.
    static std::optional<Models> loadFromURL(const QString& path);
    /// A bad entry costs only itself.
    static std::optional<Models> loadFromPlist(const QString& path);
    /// The checkout that the working folder lies in.
    static std::optional<QString> findProjectRoot();

private:
    const QString m_bundleDirectory;
};

} // namespace norvi
