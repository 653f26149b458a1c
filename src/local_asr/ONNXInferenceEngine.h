#pragma once

#include "local_asr/FeatureMatrix.h"
#include "local_asr/ONNXSession.h"

namespace norvi {

inline constexpr auto kONNXInferenceErrorDomain = "ONNXInferenceError";

enum class ONNXInferenceError {
    modelLoadFailed,
    inferenceFailed,
    sessionNotInitialized,
    invalidInputName,
    invalidOutput,
};

/// Runs a CTC acoustic model. Once it is loaded, several threads may run it.
class ONNXInferenceEngine {
public:
    Result<> loadModel(const QString& modelPath);

    /// The token ids for the features, which may be none.
    Result<std::vector<qint64>> runInference(const FeatureMatrix& audioFeatures) const;

    /// Scores are decoded greedily, without blanks and repeats; integers are ids as they stand.
    static std::vector<qint64> extractTokenIDs(const OutputTensor& output);

private:
    void printModelInfo() const;
    Result<std::vector<OutputTensor>> run(const FeatureMatrix& features) const;

    std::unique_ptr<ONNXSession> m_session;
};

} // namespace norvi
