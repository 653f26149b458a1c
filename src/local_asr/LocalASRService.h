#pragma once

#include "local_asr/LocalASRError.h"
#include "util/BackgroundQueue.h"

#include <memory>

namespace norvi {

class LocalModel;
class ModelPathManager;
class Settings;

/// Recognises recorded speech on this computer. For the GUI thread; the work is done on others.
/// It sets itself up when it is first used: it creates the model folders and logs where it looks for the
/// model and what it found there, so that even a launch without a model says so.
class LocalASRService {
public:
    LocalASRService(const Settings& settings, const ModelPathManager& paths);

    /// Whether the files of the model that would be used exist.
    bool isModelAvailable() const;
    bool isModelLoaded() const;

    /// Loads the model ahead of its use. The outcome is only logged.
    void preloadModel();
    /// A recognition that is under way keeps the model until it ends.
    void unloadModel();

    /// Takes the bytes of an audio file, and gives a text that is never empty or a `LocalASRError`.
    /// Without a model, it completes before it returns.
    void recognizeAudio(const QByteArray& audioData, Completion<QString> completion);

private:
    void setUpOnFirstUse() const;
    void setupModelDirectory() const;
    QString loadModelPath() const;
    std::shared_ptr<LocalModel> beginJob();
    void endJob();

    const Settings& m_settings;
    const ModelPathManager& m_paths;
    mutable bool m_isSetUp = false;
    bool m_isPreloading = false;
    int m_jobCount = 0;
    /// Loaded, or about to be by one of the jobs.
    std::shared_ptr<LocalModel> m_model;
    BackgroundQueue m_queue{2};
};

} // namespace norvi
