/*
 * Checks the steps that turn samples into model input: filter bank frames, splicing of
 * neighbouring frames, and normalisation with statistics read from a file. The first two are
 * compared with a slow reference computed here from the same samples, and with known frame counts
 * and the value for silence. The normaliser is fed small text files, ordinary, oddly laid out or
 * damaged, and must load before it can normalise.
 */
#include "local_asr/CMVNNormalizer.h"
#include "local_asr/FbankFeatureExtractor.h"
#include "local_asr/LFRProcessor.h"
#include "support/Program.h"
#include "support/Testing.h"

#include <QDir>
#include <QScopeGuard>

#include <clocale>
#include <complex>
#include <numbers>
#include <numeric>
#include <random>

namespace norvi {
namespace {

using namespace testing;
using Frame = std::vector<double>;

/// One frame from the definitions, in double precision: a plain Fourier sum, and triangles on the mel scale.
Frame referenceFrame(std::span<const float> samples)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    const auto power = [&](int bin) {
        std::complex<double> sum;
        // Samples beyond the end count as zero, so a short last frame still works; dividing by 512
        // in the exponent has the effect of padding 400 samples to 512.
        for (int time = 0; time < std::min(400, int(samples.size())); ++time) {
            const double window = 0.54 - 0.46 * std::cos(kTurn * time / 399);
            sum += samples[time] * window * std::polar(1.0, -kTurn * bin * time / 512);
        }
        // The factor is the square of a spectrum scaled by two.
        return 4 * std::norm(sum);
    };
    const auto edge = [](int point) {
        const double mel = point * 2595 * std::log10(1 + 8000.0 / 700) / 81;
        // The small addition keeps a value that rounding left just below a whole number from
        // losing a bin: the last edge, 8000 Hz, must be bin 256.
        return int(700 * (std::pow(10, mel / 2595) - 1) * 512 / 16000 + 1e-9);
    };

    Frame frame;
    for (int filter = 0; filter < 80; ++filter) {
        const int left = edge(filter), centre = edge(filter + 1), right = edge(filter + 2);
        double energy = 0;
        for (int bin = left; bin < right; ++bin) {
            // Low edges can coincide: edges 0, 1 and 2 are bins 0, 0 and 1. Filter 0 then has no
            // rising side, so the first division is not reached, and bin 0 gets weight 1.
            const double weight =
                bin < centre ? double(bin - left) / (centre - left) : double(right - bin) / (right - centre);
            // Bin 0 also carries the power of the highest bin, 256, which lies outside the loop
            // because right is exclusive.
            energy += weight * (bin == 0 ? power(0) + power(256) : power(bin));
        }
        frame.push_back(std::max(std::log(energy + 1e-10), -10.0));
    }
    return frame;
}

std::vector<float> noise(size_t count)
{
    // The fixed seed makes every run use the same samples.
    std::mt19937 random(7);
    std::normal_distribution<float> sample(100, 3000);
    std::vector<float> samples(count);
    std::ranges::generate(samples, [&] { return sample(random); });
    return samples;
}

TEST(FrontEnd, TheFilterBankAndTheSplicingAgreeWithADoublePrecisionReference)
{
    for (const auto& [sampleCount, frameCount] : {std::pair{241, 1}, {1360, 7}, {2479, 13}}) {
        const std::vector<float> samples = noise(sampleCount);
        std::vector<Frame> frames;
        for (int index = 0; index < frameCount; ++index)
            frames.push_back(referenceFrame(std::span(samples).subspan(index * 160)));
        Frame expected;
        // A row starts at every sixth frame and joins seven frames of 80 values, hence the width
        // of 560. Indexes outside are clamped: the first row takes frame 0 four times, then frames
        // 1 to 3.
        for (int middle = 0; middle < frameCount; middle += 6) {
            for (int index = middle - 3; index <= middle + 3; ++index)
                std::ranges::copy(frames[std::clamp(index, 0, frameCount - 1)], std::back_inserter(expected));
        }

        const FeatureMatrix rows = LFRProcessor().process(FbankFeatureExtractor().extractFeatures(samples));
        EXPECT_EQ(rows.width, 560);
        EXPECT_THAT(Frame(rows.values.begin(), rows.values.end()), Pointwise(DoubleNear(1e-3), expected));
    }
}

TEST(FrontEnd, OnlyWholeFramesCountAndSilenceLiesOnTheFloor)
{
    // Frames start every 160 samples and span 400, but from 241 samples on a single padded frame
    // is given. 98 frames make (98 + 5) / 6 = 17 rows, a division rounded up.
    for (const auto& [sampleCount, frameCount] :
         {std::pair{0, 0}, {240, 0}, {241, 1}, {400, 1}, {559, 1}, {560, 2}, {16000, 98}}) {
        const FeatureMatrix frames = FbankFeatureExtractor().extractFeatures(std::vector<float>(sampleCount));
        EXPECT_EQ(frames.frameCount(), frameCount) << sampleCount;
        EXPECT_THAT(frames.values, Each(-10));
        EXPECT_EQ(LFRProcessor().process(frames).frameCount(), (frameCount + 5) / 6);
    }
}

// The vector after Splice must be ignored. The shift is -1, -2 and the scale 0.5, 2.
constexpr auto kOrdinaryStatistics =
    "<Nnet>\n<Splice> 2 2\n[ 0 ]\n<AddShift> 2 2\n<LearnRateCoef> 0 [ -1.0 -2 ]\n"
    "<Rescale> 2 2\n<LearnRateCoef> 0 [ 0.5 2 ]\n</Nnet>\n";

void expectToNormalise(const QByteArray& statistics)
{
    CMVNNormalizer normalizer;
    ASSERT_TRUE(normalizer.loadFromFile(writeHomeFile("am.mvn", statistics))) << statistics.data();
    // Shift first, then scale: (3 - 1) * 0.5 = 1 and (4 - 2) * 2 = 4 for the first row.
    EXPECT_THAT(normalizer.normalize({2, {3, 4, 1, 0}})->values, ElementsAre(1, 4, 0, -4));
}

TEST(CMVN, AVectorEndsAtItsBracketOnAnyLine)
{
    expectToNormalise(kOrdinaryStatistics);
    // The same numbers, spread over lines and partly in exponent or hexadecimal form. "junk" and
    // "1,5" are skipped, as is the 7 before the bracket.
    expectToNormalise("<AddShift>\r\n <LearnRateCoef> 7 [ -1\r\n junk 1,5 -2e0 ]\r\n"
                      "<Rescale>\r\n<LearnRateCoef> 0\r\n[0x1p-1\t+2]");
}

TEST(CMVN, NumbersParseTheSameUnderADecimalComma)
{
    ASSERT_EQ(Program("localedef", {"-i", "de_DE", "-f", "ISO-8859-1", QDir::homePath() + "/de_DE"}).wait(),
              0);
    // Makes the C library look for locales where the one just built lies.
    qputenv("LOCPATH", QDir::homePath().toUtf8());
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE"));
    // Restores the locale even when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { std::setlocale(LC_NUMERIC, "C"); });
    // Proves that the decimal comma is in force; otherwise the check below would show nothing.
    ASSERT_EQ(std::strtof("0,5", nullptr), 0.5f);

    expectToNormalise(kOrdinaryStatistics);
}

TEST(CMVN, ADamagedFileGivesItsErrorAndLoadsNothing)
{
    const QByteArray good = kOrdinaryStatistics;
    // The second case stops right after "0.5", so its bracket never closes. The last one starts
    // with bytes that are not valid UTF-8.
    const std::pair<QByteArray, const char*> cases[]{
        {"", "CMVN 文件解析失败: 未找到有效数据"},
        {good.first(good.indexOf("0.5") + 3), "CMVN 文件解析失败: 未找到有效数据"},
        {QByteArray(good).replace("0.5 2", "0.5"), "CMVN 维度不匹配: 期望 2, 实际 1"},
        {QByteArray(good).replace("<AddShift> 2 2", "<AddShift> 80 80"), "CMVN 维度不匹配: 期望 80, 实际 2"},
        {"\xff\xfe" + good, "CMVN 文件读取失败: "},
    };
    CMVNNormalizer normalizer;
    for (const auto& [content, description] : cases) {
        const Result<> loaded = normalizer.loadFromFile(writeHomeFile("am.mvn", content));
        ASSERT_FALSE(loaded) << description;
        EXPECT_THAT(loaded.error().description, HasText(description));
    }
    EXPECT_EQ(normalizer.loadFromFile("/no/am.mvn").error().description, "CMVN 文件不存在: /no/am.mvn");
    // The same object went through every failure above, so none of them left parameters behind.
    EXPECT_EQ(normalizer.normalize({}).error().description, "CMVN 参数未加载");
}

} // namespace
} // namespace norvi
