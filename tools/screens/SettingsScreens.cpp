#include "app/SettingsPage.h"
#include "tools/Screens.h"
#include "util/Files.h"

namespace norvi::dev {

namespace {

/// As narrow as the smallest main window leaves it.
constexpr QSize kPageSize{540, 900};

/// Empty files, which the page cannot tell from a model.
void installModel(Services& services)
{
    const AvailableModel model = services.modelCatalogue.getAvailableModels().front();
    for (const ModelFile& file : model.files)
        std::ignore = writePrivateFile(model.resolvedInstallPath() + '/' + file.name, {});
    services.settings.set(kLocalModelPath, model.installedModelFile().value_or(QString()));
}

void chooseCloud(Services& services)
{
    services.settings.set(kLocalAsrEnabled, false);
    services.settings.set(kOverOverEnabled, true);
    services.settings.set(kOverlayFollowsCursor, true);
}

void unlockDeveloperMode(Services& services)
{
    services.settings.set(kDeveloperMode, true);
    services.settings.set(kAsrProvider, "overseas");
}

/// The update check goes to NORVI_CLOUD_URL, as under norvi-local.
auto settingsPage(void (*prepare)(Services&) = nullptr)
{
    return [prepare](Stage& stage) -> QQuickWindow& {
        stage.addresses = ServiceAddresses::fromEnvironment();
        Services& services = stage.services();
        services.audioInputs.start();
        if (prepare)
            prepare(services);
        auto& page = stage.keep<SettingsViewModel>(settingsDependencies(services));
        return stage.showItem("Norvi.Settings/SettingsContentView",
                              {{"viewModel", QVariant::fromValue(&page)}}, kPageSize);
    };
}

} // namespace

Screens settingsScreens()
{
    return {
        {"settings", settingsPage()},
        {"settings-installed", settingsPage(installModel)},
        {"settings-cloud", settingsPage(chooseCloud)},
        {"settings-developer", settingsPage(unlockDeveloperMode)},
    };
}

} // namespace norvi::dev
