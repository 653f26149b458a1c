#include "local_asr/CMVNNormalizer.h"
#include "local_asr/FbankFeatureExtractor.h"
#include "local_asr/LFRProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace norvi {
namespace {

/// The filter bank, splicing and normalisation of so many seconds. The aim is 1,000 times real time.
void frontEnd(benchmark::State& state)
{
    const int64_t seconds = state.range(0);
    std::vector<float> samples(seconds * FbankFeatureExtractor::kSampleRate);
    std::ranges::generate(samples,
                          [random = std::minstd_rand()]() mutable { return float(random() % 8000); });

    const QString vector = "\n<LearnRateCoef> 0 [ " + QString("0.5 ").repeated(560) + "]\n";
    CMVNNormalizer normalizer;
    normalizer.parseKaldiFormat("<AddShift>" + vector + "<Rescale>" + vector);

    for ([[maybe_unused]] auto iteration : state) {
        const FeatureMatrix frames = FbankFeatureExtractor().extractFeatures(samples);
        benchmark::DoNotOptimize(normalizer.normalize(LFRProcessor().process(frames)).value());
    }
    state.counters["real_time_factor"] = {double(seconds), benchmark::Counter::kIsIterationInvariantRate};
    state.SetComplexityN(seconds);
}

BENCHMARK(frontEnd)->Arg(10)->Arg(60)->Arg(180)->Arg(600)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace norvi
