#include "dictation/RecognitionReport.h"

#include "analytics/AnalyticsService.h"

namespace norvi {

RecognitionReport::RecognitionReport(AnalyticsService& analytics, const Clock& clock)
    : m_analytics(analytics)
    , m_clock(clock)
{
}

void RecognitionReport::begin(const QString& mode, const QString& provider, Instant startedAt)
{
    m_mode = mode;
    m_provider = provider;
    m_startTime = startedAt;
}

void RecognitionReport::sendSuccess(bool isAssistantMode)
{
    m_analytics.trackSpeechRecognitionSuccess(m_mode, m_provider, isAssistantMode,
                                              consumeRecognitionDurationMs());
}

void RecognitionReport::sendFailure(const QString& errorType)
{
    m_analytics.trackSpeechRecognitionFailure(m_mode, m_provider, errorType, consumeRecognitionDurationMs());
}

std::optional<Duration> RecognitionReport::consumeRecognitionDurationMs()
{
    const std::optional<Instant> startTime = std::exchange(m_startTime, std::nullopt);
    if (!startTime)
        return std::nullopt;
    return m_clock.now() - *startTime;
}

} // namespace norvi
