/*
 * Backs the general preferences with the settings, the login item and the analytics service.
 * Writes go straight to their owner, and the settings' change signal is passed on so that the view
 * reads again. Launch at login has two owners, the setting and the desktop, and most of the code
 * here brings those two into line.
 */
#include "ui/settings/GeneralPreferencesViewModel.h"

#include "analytics/AnalyticsService.h"
#include "platform/LoginItem.h"
#include "ui/overlay/AnchorPoint.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr auto kStatusRefreshDelay = 500ms;

Choice::Options positions()
{
    Choice::Options options;
    for (const AnchorPoint anchor : kAnchorPoints)
        options.push_back({anchorText(anchor), anchorLabel(anchor)});
    return options;
}

} // namespace

GeneralPreferencesViewModel::GeneralPreferencesViewModel(Settings& settings, LoginItem& loginItem,
                                                         AnalyticsService& analytics, Clock& clock)
    : m_settings(settings)
    , m_loginItem(loginItem)
    , m_analytics(analytics)
    , m_statusRefresh(clock)
    , m_floatingWindowPosition(settings, kOverlayPosition, positions(),
                               SettingChoice::Unlisted::meansTheFallback)
{
    connect(&settings, &Settings::changed, this, &GeneralPreferencesViewModel::changed);
}

void GeneralPreferencesViewModel::setLaunchAtLogin(bool enabled)
{
    const QString verb = enabled ? "enable" : "disable";
    // Stored before the desktop is asked. If enabling then fails, the setting goes from true back
    // to false.
    m_settings.set(kLaunchAtLogin, enabled);
    if (const Result<> result = m_loginItem.setEnabled(enabled); !result) {
        Logger::print("Failed to " + verb + " launch at login: " + result.error().description);
        return m_settings.set(kLaunchAtLogin, !enabled);
    }
    Logger::print("Successfully " + verb + "d launch at login");
    // Even a success is checked again: 500 ms later the setting takes whatever the login item
    // reports by then.
    m_statusRefresh.start(kStatusRefreshDelay, [this] { refreshLaunchAtLoginStatus(); });
}

void GeneralPreferencesViewModel::refreshLaunchAtLoginStatus()
{
    m_settings.set(kLaunchAtLogin, m_loginItem.isEnabled());
}

bool GeneralPreferencesViewModel::enableAnalytics() const
{
    return m_analytics.isEnabled();
}

void GeneralPreferencesViewModel::setEnableAnalytics(bool on)
{
    m_analytics.setEnabled(on);
}

} // namespace norvi
