#include "local_asr/CMVNNormalizer.h"
#include "local_asr/FbankFeatureExtractor.h"
#include "local_asr/LFRProcessor.h"

#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace norvi {
namespace {

using Fbank = FbankFeatureExtractor;
using Seconds = std::chrono::duration<double>;

constexpr double kReach = 1.2; // times the bare transforms of the same frames
constexpr int64_t kComparedSeconds = 60;

std::vector<float> noise(int64_t seconds)
{
    std::vector<float> samples(seconds * Fbank::kSampleRate);
    std::ranges::generate(samples,
                          [random = std::minstd_rand()]() mutable { return float(random() % 8000); });
    return samples;
}

CMVNNormalizer halvingNormalizer()
{
    const QString vector = "\n<LearnRateCoef> 0 [ " + QString("0.5 ").repeated(560) + "]\n";
    CMVNNormalizer normalizer;
    normalizer.parseKaldiFormat("<AddShift>" + vector + "<Rescale>" + vector);
    return normalizer;
}

void runFrontEnd(const CMVNNormalizer& normalizer, std::span<const float> samples)
{
    const FeatureMatrix frames = Fbank().extractFeatures(samples);
    benchmark::DoNotOptimize(normalizer.normalize(LFRProcessor().process(frames)).value());
}

/// The least that any front end does: one real transform of each frame, of the size that the filter bank
/// needs, with the same library.
void runBareTransforms(std::span<const float> samples)
{
    const std::unique_ptr<kiss_fftr_state, decltype(&std::free)> fft(
        kiss_fftr_alloc(Fbank::kFftSize, 0, nullptr, nullptr), std::free);
    std::array<float, Fbank::kFftSize> frame{};
    std::array<kiss_fft_cpx, Fbank::kFftSize / 2 + 1> bins{};
    for (size_t start = 0; start + Fbank::kFrameLength <= samples.size(); start += Fbank::kFrameShift) {
        std::copy_n(samples.begin() + ptrdiff_t(start), Fbank::kFrameLength, frame.begin());
        kiss_fftr(fft.get(), frame.data(), bins.data());
        benchmark::DoNotOptimize(bins);
    }
}

Seconds timeOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

/// The filter bank, splicing and normalisation of so many seconds. The aim is 1,000 times real time.
void frontEnd(benchmark::State& state)
{
    const std::vector<float> samples = noise(state.range(0));
    const CMVNNormalizer normalizer = halvingNormalizer();
    for ([[maybe_unused]] auto iteration : state)
        runFrontEnd(normalizer, samples);
    state.counters["real_time_factor"] = {double(state.range(0)),
                                          benchmark::Counter::kIsIterationInvariantRate};
    state.SetComplexityN(state.range(0));
}

/// The front end and the bare transforms of the same audio, one after the other in each iteration, so that a
/// machine busy with other work slows both alike. "ratio" is the median of the iterations' ratios.
void frontEndAgainstBareTransforms(benchmark::State& state)
{
    const std::vector<float> samples = noise(state.range(0));
    const CMVNNormalizer normalizer = halvingNormalizer();
    std::vector<double> ratios;
    Seconds frontEndTime{};
    Seconds bareTime{};
    for ([[maybe_unused]] auto iteration : state) {
        const Seconds frontEnd = timeOf([&] { runFrontEnd(normalizer, samples); });
        const Seconds bare = timeOf([&] { runBareTransforms(samples); });
        ratios.push_back(frontEnd / bare);
        frontEndTime += frontEnd;
        bareTime += bare;
    }
    std::ranges::sort(ratios);
    const double audio = double(state.range(0) * state.iterations());
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["front_end_x"] = audio / frontEndTime.count();
    state.counters["bare_fft_x"] = audio / bareTime.count();
}

BENCHMARK(frontEnd)->Arg(10)->Arg(60)->Arg(180)->Arg(600)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(frontEndAgainstBareTransforms)->Arg(kComparedSeconds)->MinTime(3)->Unit(benchmark::kMillisecond);

/// Keeps the comparison's counters as the console shows every run.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    ComparisonReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.run_name.function_name == "frontEndAgainstBareTransforms")
                m_counters = run.counters;
        }
        ConsoleReporter::ReportRuns(reports);
    }

    /// False when the front end missed its reach. True when the comparison did not run.
    bool printFigure() const
    {
        if (m_counters.empty())
            return true;
        const auto counter = [this](const char* name) {
            const auto found = m_counters.find(name);
            return found == m_counters.end() ? 0.0 : found->second.value;
        };
        const double ratio = counter("ratio");
        const bool isMet = ratio > 0 && ratio <= kReach;
        std::printf("%-42s %7.0f x   floor %6.0f x   ratio %4.2f   reach %4.2f   %s\n",
                    "on-device front end, 60 s of audio", counter("front_end_x"), counter("bare_fft_x"),
                    ratio, kReach, isMet ? "met" : "MISSED");
        return isMet;
    }

private:
    benchmark::UserCounters m_counters;
};

} // namespace
} // namespace norvi

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    norvi::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printFigure() ? EXIT_SUCCESS : EXIT_FAILURE;
}
