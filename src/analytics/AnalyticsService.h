#pragma once

#include "analytics/AnalyticsUploader.h"

namespace norvi {

struct ServiceAddresses;
class UserManager;

/// Reports usage events, unless the user has switched that off. No failure reaches a caller.
class AnalyticsService {
public:
    AnalyticsService(Settings& settings, const UserManager& userManager, const ServiceAddresses& addresses,
                     Clock& clock);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    void trackEvent(const QString& name, const AnalyticsParams& params = {});
    /// For the last event of a run: turns the event loop until the upload has ended, or for `limit` at most.
    void trackEvent(const QString& name, const AnalyticsParams& params, Duration limit);

    void trackAppLaunch();
    void trackLogin(const QString& method, bool succeeded, const QString& errorType = {});
    void trackPageView(const QString& screenName, const QString& screenClass = {});
    void trackSpeechRecognitionSuccess(const QString& mode, const QString& provider, bool isAssistantMode,
                                       std::optional<Duration> duration);
    void trackSpeechRecognitionFailure(const QString& mode, const QString& provider, const QString& errorType,
                                       std::optional<Duration> duration);

    /// The domain and the code, and nothing of the description.
    static QString errorType(const Error& error);

private:
    Settings& m_settings;
    const UserManager& m_userManager;
    const QString m_site;
    Clock& m_clock;
    AnalyticsUploader m_uploader;
};

} // namespace norvi
