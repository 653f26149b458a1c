/*
 * Gives the settings tests one fixture that shows the page in a window and operates it by the
 * names of its controls. The fakes and the scripted server come first, the services built on them
 * next, and the page, its view and the driver last. A test arranges the fakes and settings, calls
 * open(), acts through click() and choose(), and reads the result from the page, the services or
 * the fakes.
 */
#pragma once

#include "account/UserManager.h"
#include "analytics/AnalyticsService.h"
#include "audio/AudioInputManager.h"
#include "config/CredentialStore.h"
#include "config/LanguageManager.h"
#include "config/PermissionManager.h"
#include "config/ServiceAddresses.h"
#include "hotkeys/KeyboardManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelPathManager.h"
#include "platform/LoginItem.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServer.h"
#include "support/FakeSoundServerProbe.h"
#include "support/LogCapture.h"
#include "support/OpenedUrls.h"
#include "support/ScriptedHttpServer.h"
#include "support/ShownView.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/settings/SettingsViewModel.h"

#include <QDir>
#include <QQuickItem>

namespace norvi {

// Keeps registered and enabled apart: a registered item that awaits approval reports itself as not
// enabled. A refused call returns a failure and leaves the registration as it was.
struct FakeLoginItem final : LoginItem {
    bool isEnabled() const override { return isRegistered && !awaitsApproval; }
    Result<> setEnabled(bool enabled) override
    {
        if (refuses)
            return failure({.description = "Read-only file system"});
        isRegistered = enabled;
        return {};
    }

    bool isRegistered = false;
    bool awaitsApproval = false;
    bool refuses = false;
};

/// The real page on the real services, over a fake desktop and a scripted cloud.
class SettingsPage : public testing::Test {
protected:
    /// Leaves the page first, if it is open.
    void open()
    {
        // The old view points to the view model inside page, so it must go before emplace()
        // destroys that object.
        view.reset();
        page.emplace(SettingsViewModel::Dependencies{clock, settings, addresses, languages, updates,
                                                     loginItem, analytics, localAsr, catalogue, downloads,
                                                     keyboards, audioInputs, permissions});
        // The view gets a plain pointer into the optional, which stays valid until page is
        // emplaced again or reset.
        view.emplace("Norvi.Settings/SettingsContentView",
                     QVariantMap{{"viewModel", QVariant::fromValue(&*page)}}, QSize(540, 600));
        driver.emplace(view->window());
    }

    // A fatal assertion in a helper returns from the helper alone; the test that called it carries
    // on with its next line.
    void click(const QString& name) { ASSERT_TRUE(driver->click(name)) << qPrintable(name); }
    void choose(const QString& picker, const QString& entry)
    {
        ASSERT_TRUE(driver->pick(picker, entry)) << qPrintable(entry);
    }

    // Looks once, at this moment. For something that arrives later, use comesToShow().
    bool shows(const QString& text) { return driver->find(text) != nullptr; }
    bool comesToShow(const QString& text) { return driver->sees(text); }
    bool isOn(const QString& name) { return controlProperty(name, "checked").toBool(); }
    QString shownIn(const QString& picker) { return controlProperty(picker, "displayText").toString(); }
    QVariant controlProperty(const QString& name, const char* property)
    {
        // A control that is not found gives an invalid QVariant, which isOn() turns into false and
        // shownIn() into an empty string.
        const QQuickItem* control = driver->find(name);
        return control ? control->property(property) : QVariant();
    }

    // The order of the members matters. Each service is given objects declared above it, and
    // destruction runs backwards: driver, view and page go first, and the log capture outlives all
    // the rest.
    LogCapture log;
    OpenedUrls desktop;
    FakeClock clock;
    ScriptedHttpServer server;
    FakeInputMonitor input;
    FakeKeySender keys;
    FakeSoundServer soundServer;
    FakeSoundServerProbe soundProbe;
    FakeLoginItem loginItem;
    MemoryVault vault;

    // The addresses come from the scripted server, which therefore has to be declared before them.
    ServiceAddresses addresses = ServiceAddresses::fromEnvironment(server.environment());
    Settings settings;
    CredentialStore credentials{vault, settings, clock};
    UserManager user{settings, credentials};
    AnalyticsService analytics{settings, user, addresses, clock};
    LanguageManager languages;
    HttpClient http{clock};
    UpdateService updates{http, addresses.cloud};
    AvailableModelsManager catalogue{QDir::homePath()};
    ModelPathManager modelPaths{catalogue, settings};
    ModelDownloadManager downloads{settings, clock};
    LocalASRService localAsr{settings, modelPaths};
    HIDEventMonitor keyboardMonitor{input};
    KeyboardManager keyboards{keyboardMonitor, settings};
    AudioInputManager audioInputs{soundServer, settings, clock};
    PermissionManager permissions{settings, clock, soundProbe, input, keys};

    std::optional<SettingsViewModel> page;
    std::optional<ShownView> view;
    std::optional<WindowDriver> driver;
};

} // namespace norvi
