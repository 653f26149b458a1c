/*
 * Declares the object that the general preferences bind to. Most getters read straight from the
 * settings, and a single change signal serves all the switches, so a change to any setting makes
 * the view read each of them again.
 */
#pragma once

#include "ui/settings/SettingChoice.h"
#include "util/Clock.h"

namespace norvi {

// Declared but not included, as this header holds only references to them; the .cpp needs the full
// definitions to call them.
class AnalyticsService;
class LoginItem;

/// The general preferences but for the hotkeys. The overlay follows its settings by itself.
class GeneralPreferencesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)
    Q_PROPERTY(bool enableSoundEffects READ enableSoundEffects WRITE setEnableSoundEffects NOTIFY changed)
    Q_PROPERTY(bool enableAnalytics READ enableAnalytics WRITE setEnableAnalytics NOTIFY changed)
    Q_PROPERTY(bool followCursor READ followCursor WRITE setFollowCursor NOTIFY changed)
    Q_PROPERTY(norvi::Choice* floatingWindowPosition READ floatingWindowPosition CONSTANT)
    Q_PROPERTY(bool enableClaudeCodeEnhancement READ enableClaudeCodeEnhancement WRITE
                   setEnableClaudeCodeEnhancement NOTIFY changed)

public:
    GeneralPreferencesViewModel(Settings& settings, LoginItem& loginItem, AnalyticsService& analytics,
                                Clock& clock);

    bool launchAtLogin() const { return m_settings.get(kLaunchAtLogin); }
    /// When the desktop refuses, the switch goes back.
    void setLaunchAtLogin(bool enabled);
    // Overwrites the stored value with the login item's own answer, so a change made outside the
    // application shows as well.
    void refreshLaunchAtLoginStatus();

    bool enableSoundEffects() const { return m_settings.get(kSoundEffects); }
    void setEnableSoundEffects(bool on) { m_settings.set(kSoundEffects, on); }
    // Asked of the analytics service and not of the settings, unlike its neighbours.
    bool enableAnalytics() const;
    void setEnableAnalytics(bool on);
    bool followCursor() const { return m_settings.get(kOverlayFollowsCursor); }
    void setFollowCursor(bool on) { m_settings.set(kOverlayFollowsCursor, on); }
    // Points into this object, so it is valid only while the view model lives. The choice stores
    // and follows its setting by itself, hence no setter.
    Choice* floatingWindowPosition() { return &m_floatingWindowPosition; }
    // The property and its setting go by different names: this switch is stored as
    // kLongPastePause.
    bool enableClaudeCodeEnhancement() const { return m_settings.get(kLongPastePause); }
    void setEnableClaudeCodeEnhancement(bool on) { m_settings.set(kLongPastePause, on); }

signals:
    void changed();

private:
    Settings& m_settings;
    LoginItem& m_loginItem;
    AnalyticsService& m_analytics;
    Timer m_statusRefresh;
    SettingChoice m_floatingWindowPosition;
};

} // namespace norvi
