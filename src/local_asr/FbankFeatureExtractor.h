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
    static constexpr size_t kBlockFrames = 8;
    /// One value of each frame of a block. Clang and GCC keep it in vector registers, two of four lanes where
    /// there are no wider ones, and work on all lanes at once on any processor, where a loop over an array is
    /// vectorised only at times.
    using BlockOfFrames = float __attribute__((vector_size(kBlockFrames * sizeof(float))));

    FbankFeatureExtractor();

    FeatureMatrix extractFeatures(std::span<const float> samples) const;

private:
    /// A triangle: the weights of consecutive FFT bins, from `firstBin`, at `firstWeight` in `m_weights`.
    struct MelFilter {
        size_t firstBin = 0;
        size_t firstWeight = 0;
        size_t binCount = 0;
    };

    void createMelFilterBank();
    void applyHammingWindow(std::span<const float> frame, std::span<float> windowed) const;
    /// Each filter's log energy in each frame of the block, summed in the order of the bins; appends the rows
    /// of `kNumMelBins` of the first `frameCount` frames to `rows`.
    void applyMelFilterBank(std::span<const BlockOfFrames> power, size_t frameCount,
                            std::vector<float>& rows) const;

    alignas(BlockOfFrames) std::array<float, kFrameLength> m_window{};
    std::array<MelFilter, kNumMelBins> m_melFilters{};
    /// The weights of every filter, one after another, each the same in every lane.
    std::vector<BlockOfFrames> m_weights;
};

} // namespace norvi
