#pragma once

#include "local_asr/CMVNNormalizer.h"
#include "local_asr/LFRProcessor.h"
#include "local_asr/ONNXInferenceEngine.h"
#include "local_asr/TokenDecoder.h"

#include <atomic>
#include <mutex>

namespace norvi {

/// A model file with the "tokens.json" and "am.mvn" beside it, and the chain from samples to text.
/// For any number of threads, none of them the GUI's: both operations take long.
class LocalModel {
public:
    explicit LocalModel(QString modelPath);

    /// Loads all or nothing, once: a later call waits for the first and shares its outcome.
    Result<> initializeModel();
    bool isLoaded() const { return m_isLoaded; }

    /// The text, never empty, of 16 kHz mono PCM. Loads the model if need be.
    Result<QString> runInference(const QByteArray& pcm);

private:
    Result<> load();
    Result<> loadTokens(const QString& path);
    void loadNormalizer(const QString& path);
    Result<FeatureMatrix> extractFeatures(const QByteArray& pcm) const;
    Result<QString> decode(const std::vector<qint64>& tokenIDs) const;

    const QString m_modelPath;
    std::once_flag m_loading;
    Result<> m_outcome;
    std::atomic<bool> m_isLoaded = false;

    ONNXInferenceEngine m_inferenceEngine;
    TokenDecoder m_tokenDecoder;
    std::optional<CMVNNormalizer> m_cmvnNormalizer;
    const LFRProcessor m_lfrProcessor;
};

} // namespace norvi
