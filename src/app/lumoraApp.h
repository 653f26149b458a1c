#pragma once

#include "app/AccountWindow.h"
#include "app/AppDelegate.h"
#include "app/Services.h"
#include "app/StatusMenu.h"
#include "app/WelcomeFlow.h"
#include "ui/kit/ViewLoader.h"
#include "ui/overlay/FloatingWindowController.h"
#include "ui/settings/ModelDownloadReporter.h"

namespace norvi {

/// Owns every long-lived object, connects them, and starts them in order.
class lumoraApp : public QObject {
    Q_OBJECT

public:
    lumoraApp(Clock& clock, OnboardingViewModel::Relaunch relaunch);

    void setup();

    Services& services() { return m_services; }
    AppDelegate& appDelegate() { return m_appDelegate; }

private:
    void connectHotkeys();
    void connectMainWindow();
    void finishLaunching();
    void createOverlay();
    void logLaunch() const;
    void requestPermissions();

    Services m_services;
    ViewLoader m_views;
    /// Made by the main window's task once the window shows its first frame, or before the hotkeys if that is
    /// later.
    std::optional<FloatingWindowController> m_overlay;
    /// Like the overlay.
    bool m_hasFinishedLaunching = false;
    StatusMenu m_statusMenu{m_services};
    ModelDownloadReporter m_downloadReporter{m_services.modelDownloads};
    AppDelegate m_appDelegate{m_services, m_views};
    AccountWindow m_accountWindow{m_services, m_views};
    // Destroyed before the main window, which shows its sheet.
    WelcomeFlow m_welcome;
};

} // namespace norvi
