/*
 * Declares the mapping from the shared services to the settings page.
 */
#pragma once

#include "ui/settings/SettingsViewModel.h"

namespace norvi {

struct Services;

SettingsViewModel::Dependencies settingsDependencies(Services& services);

} // namespace norvi
