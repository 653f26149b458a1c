/*
 * Fills the bar levels either with random values on a timer or from levels handed in, both through
 * `publish`. Real levels silence the simulation until the animation stops, though the timer keeps
 * running.
 */
#include "ui/overlay/AudioWaveformViewModel.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace norvi {

namespace {

constexpr int kBarCount = 14;
constexpr qreal kRestingLevel = 0.15;
constexpr auto kSimulationInterval = 100ms;

qreal randomBetween(qreal low, qreal high)
{
    return low + QRandomGenerator::global()->bounded(high - low);
}

} // namespace

AudioWaveformViewModel::AudioWaveformViewModel(Clock& clock)
    : m_timer(clock)
    , m_samples(kBarCount, kRestingLevel)
{
}

void AudioWaveformViewModel::startAnimating()
{
    if (!isAnimating())
        m_timer.startRepeating(kSimulationInterval, [this] { generateSimulatedSamples(); });
}

void AudioWaveformViewModel::stopAnimating()
{
    if (!isAnimating())
        return;
    // Clearing the flag lets the next run begin with the simulation again.
    m_timer.stop();
    m_useExternalSamples = false;
    publish([](qreal) { return kRestingLevel; });
}

void AudioWaveformViewModel::updateWithSamples(const QList<qreal>& levels)
{
    if (levels.isEmpty())
        return;
    m_useExternalSamples = true;
    // The empty list is turned away above, as it has neither mean nor maximum. Levels 0.1, 0.1 and
    // 0.4 have a mean of 0.2, which gives 0.5 and beats the peak of 0.4.
    const qreal mean = std::reduce(levels.begin(), levels.end()) / static_cast<qreal>(levels.size());
    const qreal level = std::clamp(std::max(mean * 2.5, std::ranges::max(levels)), 0.08, 1.0);
    publish([level](qreal distance) {
        const qreal profile = 1 - 0.75 * distance;
        return std::clamp(profile * level * randomBetween(0.75, 1.25), 0.12, 1.0);
    });
}

void AudioWaveformViewModel::generateSimulatedSamples()
{
    if (m_useExternalSamples)
        return;
    publish(
        [](qreal distance) { return std::max(1 - std::pow(distance, 1.5), 0.1) * randomBetween(0.3, 1); });
}

void AudioWaveformViewModel::publish(const std::function<qreal(qreal)>& levelAt)
{
    // With 14 bars the middle is 6.5, between two bars: bar 0 gets distance 1, bars 6 and 7 about
    // 0.08.
    constexpr qreal kMiddle = (kBarCount - 1) / 2.0;
    for (int bar = 0; bar < kBarCount; ++bar)
        m_samples[bar] = levelAt(std::abs(bar - kMiddle) / kMiddle);
    emit samplesChanged();
}

} // namespace norvi
