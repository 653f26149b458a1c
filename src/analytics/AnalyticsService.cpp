#include "analytics/AnalyticsService.h"

#include "account/UserManager.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "util/Lifetime.h"
#include "util/Text.h"
#include "util/UrlLoadingError.h"

#include <QEventLoop>

namespace norvi {

namespace {

constexpr qsizetype kMaxValueLength = 100;
/// What the reports know failures of the transport by.
constexpr auto kReportedUrlErrorDomain = "NSURLErrorDomain";

QString cut(const QString& value)
{
    return firstCharacters(value.trimmed(), kMaxValueLength);
}

AnalyticsParams recognitionParams(const QString& mode, const QString& provider,
                                  std::optional<Duration> duration)
{
    AnalyticsParams params{{"asr_mode", cut(mode)}, {"asr_provider", cut(provider)}};
    if (duration >= 0ms)
        params["duration_ms"] = duration->count();
    return params;
}

} // namespace

AnalyticsService::AnalyticsService(Settings& settings, const UserManager& userManager,
                                   const ServiceAddresses& addresses, Clock& clock)
    : m_settings(settings)
    , m_userManager(userManager)
    , m_site(addresses.site.value_or(QUrl()).toString())
    , m_clock(clock)
    , m_uploader(settings, addresses.analytics, clock)
{
}

bool AnalyticsService::isEnabled() const
{
    return m_settings.get(kAnalyticsEnabled);
}

void AnalyticsService::setEnabled(bool enabled)
{
    m_settings.set(kAnalyticsEnabled, enabled);
}

void AnalyticsService::trackEvent(const QString& name, const AnalyticsParams& params)
{
    if (isEnabled())
        m_uploader.uploadEvent(name, params, [] {});
}

void AnalyticsService::trackEvent(const QString& name, const AnalyticsParams& params, Duration limit)
{
    if (!isEnabled())
        return;
    QEventLoop loop;
    // Queued, since the upload can end before the loop runs.
    const auto stopWaiting =
        tiedTo(&loop, [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    m_clock.after(limit, &loop, stopWaiting);
    m_uploader.uploadEvent(name, params, stopWaiting);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void AnalyticsService::trackAppLaunch()
{
    const QString provider = m_settings.get(kAsrProvider);
    const AnalyticsParams params{
        {"is_logged_in", m_userManager.hasStoredToken()},
        {"use_local_asr", m_settings.get(kLocalAsrEnabled)},
        {"speech_mode", m_settings.get(kRecognitionMode)},
        {"asr_provider", provider == "overseas" || provider == "domestic" ? provider : "auto"},
    };
    if (!m_settings.get(kAnalyticsHasLaunched)) {
        m_settings.set(kAnalyticsHasLaunched, true);
        trackEvent("app_first_open", params);
    }
    trackEvent("app_open", params);
}

void AnalyticsService::trackLogin(const QString& method, bool succeeded, const QString& errorType)
{
    AnalyticsParams params{{"method", cut(method)}};
    if (!succeeded && !errorType.isEmpty())
        params["error_type"] = cut(errorType);
    trackEvent(succeeded ? "login" : "login_failed", params);
}

void AnalyticsService::trackPageView(const QString& screenName, const QString& screenClass)
{
    const QString name = cut(screenName);
    AnalyticsParams params{
        {"screen_name", name},
        {"page_title", "Norvi macOS - " + name},
        {"page_location", m_site + "/macos/" + name},
    };
    if (!screenClass.isEmpty())
        params["screen_class"] = cut(screenClass);
    trackEvent("page_view", params);
}

void AnalyticsService::trackSpeechRecognitionSuccess(const QString& mode, const QString& provider,
                                                     bool isAssistantMode, std::optional<Duration> duration)
{
    AnalyticsParams params = recognitionParams(mode, provider, duration);
    params["output_language"] = cut(m_settings.get(kOutputLanguage));
    params["text_correction_enabled"] = m_settings.get(kTextCorrectionEnabled);
    params["is_assistant_mode"] = isAssistantMode;
    trackEvent("speech_recognition_success", params);
}

void AnalyticsService::trackSpeechRecognitionFailure(const QString& mode, const QString& provider,
                                                     const QString& errorType,
                                                     std::optional<Duration> duration)
{
    AnalyticsParams params = recognitionParams(mode, provider, duration);
    params["error_type"] = cut(errorType);
    trackEvent("speech_recognition_failure", params);
}

QString AnalyticsService::errorType(const Error& error)
{
    const QString domain = error.domain == kUrlLoadingErrorDomain ? kReportedUrlErrorDomain : error.domain;
    return analyticsName(domain + '_' + QString::number(error.code));
}

} // namespace norvi
