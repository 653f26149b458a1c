#pragma once

#include "local_asr/FeatureMatrix.h"

namespace norvi {

/// Each frame joined with its neighbours, the first and the last repeated at the ends.
/// A view of `frames`: only the rows that are kept are ever built.
struct SplicedFeatures {
    const FeatureMatrix& frames;
    size_t leftContext = 0;
    size_t rightContext = 0;

    size_t width() const { return frames.width * (leftContext + 1 + rightContext); }
    void appendRow(size_t index, std::vector<float>& values) const;
};

/// Lowers the frame rate: joins `lfrM` frames into one row, and keeps every `lfrN`th row.
struct LFRProcessor {
    size_t lfrM = 7;
    size_t lfrN = 6;

    /// Both steps, with the current frame in the middle of its row.
    FeatureMatrix process(const FeatureMatrix& frames) const;

    static SplicedFeatures spliceFeatures(const FeatureMatrix& frames, size_t leftContext,
                                          size_t rightContext);
    FeatureMatrix applyLFR(const SplicedFeatures& spliced) const;
};

} // namespace norvi
