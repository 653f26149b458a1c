/*
 * Puts the analytics settings together on each call, with an environment variable taking
 * precedence over the value built in.
 */
#include "analytics/AnalyticsConfig.h"

namespace norvi {

namespace {

constexpr auto kDefaultMeasurementID = "G-0000000000";

// A candidate of spaces alone is passed over, and the chosen one is trimmed.
QString firstGiven(std::initializer_list<QString> candidates)
{
    for (const QString& candidate : candidates) {
        if (!candidate.trimmed().isEmpty())
            return candidate.trimmed();
    }
    return {};
}

} // namespace

// The two switches are on only for "1"; "true" leaves them off.
AnalyticsConfig AnalyticsConfig::current()
{
    return {
        .measurementID = firstGiven({qEnvironmentVariable("NORVI_GA_MEASUREMENT_ID"), NORVI_GA_MEASUREMENT_ID,
                                     kDefaultMeasurementID}),
        .apiSecret = firstGiven({qEnvironmentVariable("NORVI_GA_API_SECRET"), NORVI_GA_API_SECRET}),
        .appBuild = firstGiven({NORVI_BUILD_NUMBER, "unknown"}),
        .isValidating = qgetenv("NORVI_GA_DEBUG_VALIDATE").trimmed() == "1",
        .isDebugging = qgetenv("NORVI_GA_DEBUG").trimmed() == "1",
    };
}

} // namespace norvi
