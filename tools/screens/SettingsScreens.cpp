/*
 * Shows the settings page of the main window after an optional function has put the stage's
 * services into the wanted state. The settings and model files it writes belong to those services,
 * so they don't reach the user's own.
 */
#include "app/MainContent.h"
#include "tools/Screens.h"
#include "util/Files.h"

namespace norvi::dev {

namespace {

/// Empty files, which the page cannot tell from a model.
void installModel(Services& services)
{
    // front() needs a catalogue with at least one model.
    const AvailableModel model = services.modelCatalogue.getAvailableModels().front();
    for (const ModelFile& file : model.files)
        std::ignore = writePrivateFile(model.resolvedInstallPath() + '/' + file.name, {});
    // Looked up after the files are written, since the answer may depend on them; if no file is
    // found, the path is stored empty.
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

auto settingsPage(void (*prepare)(Services&) = nullptr)
{
    return [prepare](Stage& stage) -> QQuickWindow& {
        Services& services = stage.services();
        services.audioInputs.start();
        // Runs before the view model is built, so that the page starts from the prepared settings.
        // Plain "settings" passes nothing and shows the defaults.
        if (prepare)
            prepare(services);
        ContentViewModel& content = stage.keep<MainContent>(services).viewModel();
        content.setAnotherSheetShown(true); // keeps the sign-in away
        content.select(ContentViewModel::MenuItem::settings);
        return stage.showWindow("Norvi.Main/MainWindow", {{"viewModel", QVariant::fromValue(&content)}});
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
