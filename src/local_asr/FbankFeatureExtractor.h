#pragma once

#include "local_asr/FeatureMatrix.h"

#include <array>

namespace norvi {

/// Log mel filter-bank energies of 16 kHz samples: 80 values for each 25 ms frame, every 10 ms.
class FbankFeatureExtractor {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr size_t kFrameLength = 400;
    static constexpr size_t kFrameShift = 160;
    static constexpr size_t kNumMelBins = 80;
    static constexpr size_t kFftSize = 512;
    /// Frames whose filter energies are summed side by side.
    static constexpr size_t kBlockFrames = 4;
    using BlockOfFrames = std::array<float, kBlockFrames>;

    FbankFeatureExtractor();

    FeatureMatrix extractFeatures(std::span<const float> samples) const;

private:
    /// A triangle: the weights of consecutive FFT bins.
    struct MelFilter {
        size_t firstBin = 0;
        std::vector<float> weights;
    };

    static std::vector<MelFilter> createMelFilterBank();
    void applyHammingWindow(std::span<const float> frame, std::span<float> windowed) const;
    /// Each filter's energy in each of the first frames of the block, summed in the order of the bins, into
    /// rows of `kNumMelBins`.
    void applyMelFilterBank(std::span<const BlockOfFrames> power, std::span<float> rows) const;

    std::array<float, kFrameLength> m_window{};
    std::vector<MelFilter> m_melFilterBank = createMelFilterBank();
};

} // namespace norvi
