#include "app/lumoraApp.h"

#include "platform/linux/DisplayServer.h"
#include "platform/linux/KeychainVault.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QDir>

namespace norvi {

lumoraApp::lumoraApp(Clock& clock, OnboardingViewModel::Relaunch relaunch)
    : m_services(clock, ServiceAddresses::fromEnvironment(), std::make_unique<KeychainVault>())
    , m_welcome(m_services, m_views, std::move(relaunch))
{
    connect(&m_appDelegate, &AppDelegate::mainWindowCreated, this,
            [this] { m_welcome.attach(*m_appDelegate.mainWindow()); });
    connect(&m_welcome.onboarding(), &OnboardingViewModel::quitRequested, &m_appDelegate,
            &AppDelegate::quitApp);
}

void lumoraApp::setup()
{
    logLaunch();
    m_services.settings.registerDefaultSettings();

    // The window opens on the sign-in sheet unless it already knows the session.
    m_services.credentials.load([this] {
        m_appDelegate.applicationDidFinishLaunching();
        m_appDelegate.openMainWindow();
    });
}

void lumoraApp::logLaunch() const
{
    const QString documents = documentsDirectory();
    Logger::info("init app...");
    Logger::info("Documents directory: " + (QDir(documents).exists() ? documents : "Not found"));
    Logger::info("UserDefaults file: " + m_services.settings.path());
    if (isWaylandSession())
        Logger::warning("This is a Wayland session: the hotkeys and pasting reach X11 windows only.");
}

} // namespace norvi
