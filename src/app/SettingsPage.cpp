/*
 * Picks from the services what SettingsViewModel is built with. MainContent::makeSettings() fills
 * the same fields, so a new dependency concerns both lists.
 */
#include "app/SettingsPage.h"

#include "app/Services.h"

namespace norvi {

SettingsViewModel::Dependencies settingsDependencies(Services& services)
{
    // The fields have to keep the order of their declaration in Dependencies.
    return {
        .clock = services.clock,
        .settings = services.settings,
        .addresses = services.addresses,
        .languages = services.recognitionLanguages,
        .updates = services.updateService,
        .loginItem = services.loginItem,
        .analytics = services.analytics,
        .localAsr = services.localAsr,
        .modelCatalogue = services.modelCatalogue,
        .modelDownloads = services.modelDownloads,
        .keyboards = services.keyboards,
        .audioInputs = services.audioInputs,
        .permissions = services.permissions,
    };
}

} // namespace norvi
