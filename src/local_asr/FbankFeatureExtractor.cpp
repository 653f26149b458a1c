#include "local_asr/FbankFeatureExtractor.h"

#include "util/Logger.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace norvi {

namespace {

using Fbank = FbankFeatureExtractor;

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

/// The natural logarithm of a positive, finite number, within about one unit in the last place: the bits of
/// the number give its power of two, and a polynomial the logarithm of what remains. Unlike the library's,
/// it has no branch and no call, and so a loop of them runs four at a time.
inline float naturalLog(float value)
{
    constexpr float kHalfRootOfTwo = 0.707106781186547524f;
    constexpr float kLn2High = 0.693359375f;
    constexpr float kLn2Low = -2.12194440e-4f;
    constexpr std::array kTerms{7.0376836292e-2f,  -1.1514610310e-1f, 1.1676998740e-1f,
                                -1.2420140846e-1f, 1.4249322787e-1f,  -1.6668057665e-1f,
                                2.0000714765e-1f,  -2.4999993993e-1f, 3.3333331174e-1f};

    // value = mantissa * 2^exponent, with the mantissa in [0.5, 1)
    const auto bits = std::bit_cast<uint32_t>(value);
    float exponent = float(int32_t(bits >> 23) - 126);
    float mantissa = std::bit_cast<float>((bits & 0x007fffffu) | 0x3f000000u);
    const bool isSmall = mantissa < kHalfRootOfTwo;
    exponent -= isSmall ? 1.0f : 0.0f;
    const float x = (isSmall ? mantissa + mantissa : mantissa) - 1.0f;

    const float square = x * x;
    float sum = kTerms.front();
    for (size_t index = 1; index < kTerms.size(); ++index)
        sum = sum * x + kTerms[index];
    float result = sum * x * square + exponent * kLn2Low - 0.5f * square;
    result += x;
    return result + exponent * kLn2High;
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
    using Bin = Fbank::BlockOfFrames;

    void transform(const std::array<float, Fbank::kFftSize>& frame, size_t slot)
    {
        kiss_fftr(m_fft.get(), frame.data(), m_bins[slot].data());
        m_bins[slot].front().i = m_bins[slot].back().r;
    }

    /// The squares of twice the magnitudes, with the Nyquist term added to the first.
    std::span<const Bin> power()
    {
        for (size_t bin = 0; bin < kBinCount; ++bin) {
            for (size_t slot = 0; slot < Fbank::kBlockFrames; ++slot) {
                const kiss_fft_cpx value = m_bins[slot][bin];
                m_power[bin][slot] = 4 * (value.r * value.r + value.i * value.i);
            }
        }
        return m_power;
    }

private:
    std::unique_ptr<kiss_fftr_state, decltype(&std::free)> m_fft{
        q_check_ptr(kiss_fftr_alloc(Fbank::kFftSize, 0, nullptr, nullptr)), std::free};
    std::array<std::array<kiss_fft_cpx, kBinCount + 1>, Fbank::kBlockFrames> m_bins{};
    std::array<Bin, kBinCount> m_power{};
};

} // namespace

FbankFeatureExtractor::FbankFeatureExtractor()
{
    for (size_t index = 0; index < kFrameLength; ++index)
        m_window[index] = 0.54f - 0.46f * std::cos(float(index) * 6.283185f / float(kFrameLength - 1));
}

FeatureMatrix FbankFeatureExtractor::extractFeatures(std::span<const float> samples) const
{
    Logger::info(QString("[Fbank] 开始特征提取，音频长度: %1 samples").arg(samples.size()));
    const size_t frameCount = countFrames(samples.size());
    Logger::info(QString("[Fbank] 分帧完成，帧数: %1").arg(frameCount));

    FeatureMatrix features{kNumMelBins, std::vector<float>(frameCount * kNumMelBins)};
    PowerSpectra spectra;
    std::array<float, kFftSize> windowed{};
    for (size_t first = 0; first < frameCount; first += kBlockFrames) {
        const size_t count = std::min(kBlockFrames, frameCount - first);
        for (size_t index = first; index < first + count; ++index) {
            applyHammingWindow(samples.subspan(index * kFrameShift, std::min(kFrameLength, samples.size())),
                               windowed);
            spectra.transform(windowed, index - first);
            if (index % kFramesPerProgressLine == 0)
                Logger::info(QString("[Fbank] 处理进度: %1/%2").arg(index).arg(frameCount));
        }
        applyMelFilterBank(spectra.power(),
                           std::span(features.values).subspan(first * kNumMelBins, count * kNumMelBins));
    }
    Logger::info("[Fbank] ✅ 特征提取完成，形状: " + features.shape());
    return features;
}

std::vector<FbankFeatureExtractor::MelFilter> FbankFeatureExtractor::createMelFilterBank()
{
    std::vector<MelFilter> filters(kNumMelBins);
    for (size_t index = 0; index < kNumMelBins; ++index) {
        const size_t left = kEdgeBins[index];
        const size_t centre = kEdgeBins[index + 1];
        const size_t right = kEdgeBins[index + 2];
        // The left edge weighs nothing, and so it is left out of the sum.
        const size_t first = centre > left ? left + 1 : left;
        filters[index].firstBin = first;
        for (size_t bin = first; bin < right; ++bin) {
            filters[index].weights.push_back(bin < centre ? float(bin - left) / float(centre - left)
                                                          : float(right - bin) / float(right - centre));
        }
    }
    return filters;
}

void FbankFeatureExtractor::applyHammingWindow(std::span<const float> frame, std::span<float> windowed) const
{
    std::ranges::transform(frame, m_window, windowed.begin(), std::multiplies());
}

void FbankFeatureExtractor::applyMelFilterBank(std::span<const BlockOfFrames> power,
                                               std::span<float> rows) const
{
    std::array<BlockOfFrames, kNumMelBins> energies{};
    for (size_t filter = 0; filter < kNumMelBins; ++filter) {
        const MelFilter& triangle = m_melFilterBank[filter];
        for (size_t offset = 0; offset < triangle.weights.size(); ++offset) {
            const float weight = triangle.weights[offset];
            const BlockOfFrames& bin = power[triangle.firstBin + offset];
            for (size_t frame = 0; frame < kBlockFrames; ++frame)
                energies[filter][frame] += weight * bin[frame];
        }
    }
    const std::span<float> values(energies.front().data(), kNumMelBins * kBlockFrames);
    for (float& value : values)
        value = naturalLog(value + kSmallestEnergy);
    const size_t frameCount = rows.size() / kNumMelBins;
    for (size_t frame = 0; frame < frameCount; ++frame) {
        for (size_t filter = 0; filter < kNumMelBins; ++filter)
            rows[frame * kNumMelBins + filter] = std::max(energies[filter][frame], kLogFloor);
    }
}

} // namespace norvi
