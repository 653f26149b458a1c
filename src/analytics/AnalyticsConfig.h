#pragma once

#include <QString>

namespace norvi {

struct AnalyticsConfig {
    QString measurementID;
    /// Empty when there is none.
    QString apiSecret;
    QString appBuild;
    /// Events are checked by the service, not collected.
    bool isValidating = false;
    bool isDebugging = false;

    /// From the environment, and failing that from the build's settings.
    static AnalyticsConfig current();
};

} // namespace norvi
