#include "local_asr/FbankFeatureExtractor.h"

#include "util/Logger.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace norvi {

namespace {

using Fbank = FbankFeatureExtractor;
using Block = Fbank::BlockOfFrames;

constexpr size_t kBinCount = Fbank::kFftSize / 2;
constexpr float kSmallestEnergy = 1e-10f;
constexpr float kLogFloor = -10;
constexpr size_t kFramesPerProgressLine = 100;

// The FFT bins of 82 points equally spaced on the mel scale from 0 to 8 kHz. Written out, because a library's
// rounding could move an edge by a whole bin.
constexpr std::array<size_t, Fbank::kNumMelBins + 2> kEdgeBins{
    0,   0,   1,   2,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  18,  19,
    20,  22,  23,  24,  26,  27,  29,  31,  32,  34,  36,  38,  40,  42,  44,  46,  48,  50,  52,  55,  57,
    60,  62,  65,  68,  71,  74,  77,  80,  83,  87,  90,  94,  97,  101, 105, 109, 113, 118, 122, 127, 131,
    136, 141, 146, 152, 157, 163, 169, 175, 181, 188, 194, 201, 208, 215, 223, 231, 239, 247, 256};

/// Four lanes: one vector register of SSE or NEON.
using Quad = float __attribute__((vector_size(4 * sizeof(float))));
using QuadOfBits = uint32_t __attribute__((vector_size(sizeof(Quad))));
using QuadOfIntegers = int32_t __attribute__((vector_size(sizeof(Quad))));
static_assert(Fbank::kBlockFrames == 8, "a block of frames is two quads");

/// Lanes of `a` and then of `b`, numbered from 0 to 7, in the order given.
template <int... kLanes>
Quad shuffled(Quad a, Quad b)
{
    return __builtin_shufflevector(a, b, kLanes...);
}

/// The first four frames of a block or, with `half` 1, the last four.
Quad halfOf(const Block& block, size_t half)
{
    return half == 0 ? __builtin_shufflevector(block, block, 0, 1, 2, 3)
                     : __builtin_shufflevector(block, block, 4, 5, 6, 7);
}

/// Rows become columns: lane j of quad i is lane i of quad j. The filter bank gives the energies of one
/// filter in each frame of a block, and a row holds those of each filter in one frame.
std::array<Quad, 4> transposed(const std::array<Quad, 4>& quads)
{
    const Quad firstHalves01 = shuffled<0, 4, 1, 5>(quads[0], quads[1]);
    const Quad secondHalves01 = shuffled<2, 6, 3, 7>(quads[0], quads[1]);
    const Quad firstHalves23 = shuffled<0, 4, 1, 5>(quads[2], quads[3]);
    const Quad secondHalves23 = shuffled<2, 6, 3, 7>(quads[2], quads[3]);
    return {shuffled<0, 1, 4, 5>(firstHalves01, firstHalves23),
            shuffled<2, 3, 6, 7>(firstHalves01, firstHalves23),
            shuffled<0, 1, 4, 5>(secondHalves01, secondHalves23),
            shuffled<2, 3, 6, 7>(secondHalves01, secondHalves23)};
}

/// The natural logarithm of positive, finite, normal numbers, within one unit in the last place of the
/// library's: the bits of each number give its power of two, and a short series the logarithm of what
/// remains. Unlike the library's, it has no branch, no table and no call, and so it works on all lanes at
/// once.
Quad naturalLog(Quad value)
{
    constexpr uint32_t kHalfRootOfTwo = 0x3f3504f3; // the bits of 0.70710677f
    constexpr uint32_t kOne = 0x3f800000;
    constexpr float kLn2High = 0.693359375f; // a few bits, so that a power of two times it is exact
    constexpr float kLn2Low = -2.12194440e-4f;

    // value = (1 + f) * 2^exponent, with 1 + f in [sqrt(1/2), sqrt(2)): what the bits of 1 exceed those of
    // sqrt(1/2) by carries into the exponent exactly when the significand, in [1, 2), is at least sqrt(2).
    const QuadOfBits bits = std::bit_cast<QuadOfBits>(value) + (kOne - kHalfRootOfTwo);
    const Quad exponent = __builtin_convertvector(QuadOfIntegers(bits >> 23) - 127, Quad);
    const Quad significand = std::bit_cast<Quad>((bits & 0x007fffffu) + kHalfRootOfTwo);
    const Quad f = significand - 1.0f;

    // ln(1 + f) = 2 atanh(s) = 2s + 2s^3/3 + 2s^5/5 + ..., with s = f / (2 + f) and |s| < 0.172, where the
    // terms beyond s^9 no longer reach the last place. 2s = f - s f is written as f - f^2/2 + s f^2/2, and
    // 2 + f as the significand plus 1, which rounds the same.
    const Quad s = f / (significand + 1.0f);
    const Quad z = s * s;
    const Quad w = z * z;
    const Quad series = z * (2.0f / 3 + w * (2.0f / 7)) + w * (2.0f / 5 + w * (2.0f / 9));
    const Quad halfSquare = 0.5f * f * f;
    return exponent * kLn2High - ((halfSquare - (s * (halfSquare + series) + exponent * kLn2Low)) - f);
}

/// Only a signal shorter than one frame is padded; the rest of a longer one is dropped.
size_t countFrames(size_t sampleCount)
{
    if (sampleCount < Fbank::kFrameLength)
        return sampleCount > Fbank::kFrameLength - Fbank::kFrameShift ? 1 : 0;
    return (sampleCount - Fbank::kFrameLength) / Fbank::kFrameShift + 1;
}

/// The power spectra of up to `kBlockFrames` frames, bin by bin: the filter bank then sums the energies of
/// several frames side by side, each in its own order of bins.
class PowerSpectra {
public:
    void transform(const std::array<float, Fbank::kFftSize>& frame, size_t slot)
    {
        kiss_fftr(m_fft.get(), frame.data(), m_bins[slot].data());
        m_bins[slot].front().i = m_bins[slot].back().r;
    }

    /// The squared magnitudes, with the Nyquist term added to the first. The weights of the filter bank
    /// hold the factor 4 that makes them the squares of twice the magnitudes.
    std::span<const Block> power()
    {
        for (size_t bin = 0; bin < kBinCount; bin += 2) {
            const std::array firstFrames = powerOfTwoBins(0, bin);
            const std::array lastFrames = powerOfTwoBins(4, bin);
            for (size_t offset = 0; offset < 2; ++offset) {
                m_power[bin + offset] =
                    __builtin_shufflevector(firstFrames[offset], lastFrames[offset], 0, 1, 2, 3, 4, 5, 6, 7);
            }
        }
        return m_power;
    }

private:
    /// Bins `bin` and `bin` + 1 of the four frames from `firstSlot`. Frames a and b, then c and d: the
    /// squares of the real and imaginary parts of both bins, added pairwise into a0 a1 b0 b1 and c0 c1 d0 d1,
    /// and these then sorted by bin.
    std::array<Quad, 2> powerOfTwoBins(size_t firstSlot, size_t bin) const
    {
        const std::array squares{squaresOfTwoBins(firstSlot, bin), squaresOfTwoBins(firstSlot + 1, bin),
                                 squaresOfTwoBins(firstSlot + 2, bin), squaresOfTwoBins(firstSlot + 3, bin)};
        const Quad framesAB =
            shuffled<0, 2, 4, 6>(squares[0], squares[1]) + shuffled<1, 3, 5, 7>(squares[0], squares[1]);
        const Quad framesCD =
            shuffled<0, 2, 4, 6>(squares[2], squares[3]) + shuffled<1, 3, 5, 7>(squares[2], squares[3]);
        return {shuffled<0, 2, 4, 6>(framesAB, framesCD), shuffled<1, 3, 5, 7>(framesAB, framesCD)};
    }

    /// Real, imaginary, real, imaginary: bins `bin` and `bin` + 1 of the frame in `slot`, squared.
    Quad squaresOfTwoBins(size_t slot, size_t bin) const
    {
        Quad values;
        std::memcpy(&values, &m_bins[slot][bin], sizeof(values));
        return values * values;
    }

    std::unique_ptr<kiss_fftr_state, decltype(&std::free)> m_fft{
        q_check_ptr(kiss_fftr_alloc(Fbank::kFftSize, 0, nullptr, nullptr)), std::free};
    std::array<std::array<kiss_fft_cpx, kBinCount + 1>, Fbank::kBlockFrames> m_bins{};
    std::array<Block, kBinCount> m_power{};
};

} // namespace

FbankFeatureExtractor::FbankFeatureExtractor()
{
    for (size_t index = 0; index < kFrameLength; ++index)
        m_window[index] = 0.54f - 0.46f * std::cos(float(index) * 6.283185f / float(kFrameLength - 1));
    createMelFilterBank();
}

FeatureMatrix FbankFeatureExtractor::extractFeatures(std::span<const float> samples) const
{
    Logger::info(QString("[Fbank] 开始特征提取，音频长度: %1 samples").arg(samples.size()));
    const size_t frameCount = countFrames(samples.size());
    Logger::info(QString("[Fbank] 分帧完成，帧数: %1").arg(frameCount));

    FeatureMatrix features{kNumMelBins};
    features.values.reserve(frameCount * kNumMelBins);
    PowerSpectra spectra;
    alignas(Block) std::array<float, kFftSize> windowed{};
    for (size_t first = 0; first < frameCount; first += kBlockFrames) {
        const size_t count = std::min(kBlockFrames, frameCount - first);
        for (size_t index = first; index < first + count; ++index) {
            applyHammingWindow(samples.subspan(index * kFrameShift, std::min(kFrameLength, samples.size())),
                               windowed);
            spectra.transform(windowed, index - first);
            if (index % kFramesPerProgressLine == 0)
                Logger::info(QString("[Fbank] 处理进度: %1/%2").arg(index).arg(frameCount));
        }
        applyMelFilterBank(spectra.power(), count, features.values);
    }
    Logger::info("[Fbank] ✅ 特征提取完成，形状: " + features.shape());
    return features;
}

void FbankFeatureExtractor::createMelFilterBank()
{
    for (size_t index = 0; index < kNumMelBins; ++index) {
        const size_t left = kEdgeBins[index];
        const size_t centre = kEdgeBins[index + 1];
        const size_t right = kEdgeBins[index + 2];
        // The left edge weighs nothing, and so it is left out of the sum.
        const size_t first = centre > left ? left + 1 : left;
        m_melFilters[index] = {first, m_weights.size(), right - first};
        for (size_t bin = first; bin < right; ++bin) {
            const float weight = bin < centre ? float(bin - left) / float(centre - left)
                                              : float(right - bin) / float(right - centre);
            // Times 4 for the power of twice the magnitude: a product by a power of two is exact, and so
            // the sums are the same as with the factor in the power.
            m_weights.push_back(Block{} + 4 * weight);
        }
    }
}

void FbankFeatureExtractor::applyHammingWindow(std::span<const float> frame, std::span<float> windowed) const
{
    std::ranges::transform(frame, m_window, windowed.begin(), std::multiplies());
}

void FbankFeatureExtractor::applyMelFilterBank(std::span<const BlockOfFrames> power, size_t frameCount,
                                               std::vector<float>& rows) const
{
    // Those of the first four frames of the block, then of the last four: a quad is what the logarithm and
    // the transposition take.
    std::array<std::array<Quad, kNumMelBins>, 2> energies;
    for (size_t filter = 0; filter < kNumMelBins; ++filter) {
        const MelFilter& triangle = m_melFilters[filter];
        Block energy{};
        for (size_t offset = 0; offset < triangle.binCount; ++offset)
            energy += m_weights[triangle.firstWeight + offset] * power[triangle.firstBin + offset];
        energies[0][filter] = halfOf(energy, 0);
        energies[1][filter] = halfOf(energy, 1);
    }
    // Apart from the sums, the logarithms of different filters wait for nothing, and so overlap in the
    // processor.
    for (std::array<Quad, kNumMelBins>& half : energies) {
        for (Quad& energy : half) {
            const Quad logEnergy = naturalLog(energy + kSmallestEnergy);
            energy = logEnergy < kLogFloor ? Quad{} + kLogFloor : logEnergy;
        }
    }

    static_assert(kNumMelBins % 4 == 0, "the energies are transposed four filters at a time");
    std::array<float, kBlockFrames * kNumMelBins> blockRows;
    for (size_t half = 0; half < 2; ++half) {
        for (size_t filter = 0; filter < kNumMelBins; filter += 4) {
            const std::array<Quad, 4> fourFiltersOfEachFrame =
                transposed({energies[half][filter], energies[half][filter + 1], energies[half][filter + 2],
                            energies[half][filter + 3]});
            for (size_t frame = 0; frame < 4; ++frame) {
                std::memcpy(&blockRows[(4 * half + frame) * kNumMelBins + filter],
                            &fourFiltersOfEachFrame[frame], sizeof(Quad));
            }
        }
    }
    rows.insert(rows.end(), blockRows.begin(), blockRows.begin() + ptrdiff_t(frameCount * kNumMelBins));
}

} // namespace norvi
