#pragma once

#include "util/Clock.h"

#include <optional>

namespace norvi {

class AnalyticsService;

/// Times the recognition that is under way, and sends the one analytics event that ends it.
class RecognitionReport {
public:
    RecognitionReport(AnalyticsService& analytics, const Clock& clock);

    void begin(const QString& mode, const QString& provider, Instant startedAt);
    void abandon() { m_startTime.reset(); }

    void sendSuccess(bool isAssistantMode);
    void sendFailure(const QString& errorType);

private:
    std::optional<Duration> consumeRecognitionDurationMs();

    AnalyticsService& m_analytics;
    const Clock& m_clock;
    QString m_mode = "cloud";
    QString m_provider = "unknown";
    std::optional<Instant> m_startTime;
};

} // namespace norvi
