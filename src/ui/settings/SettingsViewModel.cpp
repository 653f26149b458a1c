/*
 * Builds the view models of the settings page from one bundle of dependencies, and refreshes some
 * of them when the page appears. Those that follow the settings' change signal need no call for
 * that.
 */
#include "ui/settings/SettingsViewModel.h"

#include "config/ServiceAddresses.h"

namespace norvi {

SettingsViewModel::SettingsViewModel(const Dependencies& uses)
    : m_version(uses.updates, uses.addresses.site)
    , m_developerMode(uses.settings, uses.clock)
    , m_developerAsr(uses.settings, uses.addresses.deepgram)
    , m_general(uses.settings, uses.loginItem, uses.analytics, uses.clock)
    , m_hotkeys(uses.settings)
    , m_engine(uses.settings, uses.localAsr)
    , m_localEngine(uses.settings, uses.modelCatalogue, uses.modelDownloads)
    , m_cloudEngine(uses.settings, uses.languages)
    , m_keyboards(uses.keyboards)
    , m_audioInputs(uses.audioInputs)
    , m_permissions(uses.permissions)
    , m_files(uses.clock)
{
}

// Can run each time the page is shown: a second update check is dropped while the first is still
// pending.
void SettingsViewModel::handleAppear()
{
    m_version.checkForUpdates();
    m_general.refreshLaunchAtLoginStatus();
    m_permissions.checkPermissions();
    m_localEngine.loadAvailableModels();
    m_keyboards.refreshDevices();
}

} // namespace norvi
