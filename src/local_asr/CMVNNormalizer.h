#pragma once

#include "local_asr/FeatureMatrix.h"
#include "util/Error.h"

namespace norvi {

inline constexpr auto kCMVNErrorDomain = "CMVNError";

enum class CMVNError { fileNotFound, fileReadFailed, dimensionMismatch, parseFailedEmpty, notLoaded };

/// Shifts and scales features by the statistics in a model's "am.mvn". A load that fails changes nothing.
class CMVNNormalizer {
public:
    Result<> loadFromFile(const QString& path);
    /// The negated means of an <AddShift> component and the inverse deviations of a <Rescale> one.
    Result<> parseKaldiFormat(const QString& text);

    Result<FeatureMatrix> normalize(FeatureMatrix features) const;

private:
    std::vector<float> m_negMean;
    std::vector<float> m_invStddev;
};

} // namespace norvi
