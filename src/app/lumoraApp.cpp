#include "app/lumoraApp.h"

#include "app/OverlayFeedback.h"
#include "platform/linux/DisplayServer.h"
#include "platform/linux/KeychainVault.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QDir>

namespace norvi {

namespace {

constexpr auto kDelayedStartUp = 1s;
constexpr auto kSettingsNotSaved = "设置无法保存：";
constexpr auto kSettingsNotSavedDuration = 4s;

} // namespace

lumoraApp::lumoraApp(Clock& clock, OnboardingViewModel::Relaunch relaunch)
    : m_services(clock, ServiceAddresses::fromEnvironment(), std::make_unique<KeychainVault>())
    , m_welcome(m_services, m_views, std::move(relaunch))
{
    connect(&m_appDelegate, &AppDelegate::mainWindowCreated, this,
            [this] { m_welcome.attach(*m_appDelegate.mainWindow()); });
    connect(&m_welcome.onboarding(), &OnboardingViewModel::quitRequested, &m_appDelegate,
            &AppDelegate::quitApp);
    connect(&m_statusMenu, &StatusMenu::openRequested, &m_appDelegate, &AppDelegate::openMainWindow);
    connect(&m_statusMenu, &StatusMenu::quitRequested, &m_appDelegate, &AppDelegate::quitApp);
    connect(&m_statusMenu, &StatusMenu::alertNeeded, &AppDelegate::showAlert);
    connect(&m_downloadReporter, &ModelDownloadReporter::succeeded, &AppDelegate::showNotice);
    connect(&m_downloadReporter, &ModelDownloadReporter::failed, &AppDelegate::showAlert);

    m_welcome.floatingWindowFrame = [this] {
        return m_overlay ? m_overlay->window().frame().toRect() : QRect();
    };
    connect(&m_services.settings, &Settings::saveFailed, this, [this](const QString& reason) {
        createOverlay(); // however early it comes
        m_overlay->showToast(kSettingsNotSaved + reason, kSettingsNotSavedDuration);
    });
    connectHotkeys();
    connectMainWindow();
}

void lumoraApp::setup()
{
    logLaunch();
    m_services.settings.registerDefaultSettings();

    // The window opens on the sign-in sheet unless it already knows the session. While the token is on its
    // way, the window compiles.
    m_appDelegate.prepareMainWindow();
    m_services.clock.after(kDelayedStartUp, this, [this] {
        requestPermissions();
        // For the first dictation, should the secrets still be on their way or the window not be drawn.
        finishLaunching();
        createOverlay();
        m_services.hotkeys.registerShortcuts();
        m_statusMenu.setupMenuBar();
    });
    // Last, since a token that waits in a file opens the window at once. The speech keys are wanted at a
    // dictation, which reads again any that the vault did not hand over.
    m_services.credentials.load(
        [this] {
            m_appDelegate.openMainWindow();
            // The launch's other work and the overlay follow the window's first frame, which they would
            // otherwise hold up.
            connect(
                m_appDelegate.mainWindow(), &QQuickWindow::frameSwapped, this,
                [this] {
                    finishLaunching();
                    createOverlay();
                },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        },
        CredentialStore::Awaiting::loginToken);
}

void lumoraApp::finishLaunching()
{
    if (std::exchange(m_hasFinishedLaunching, true))
        return;
    m_appDelegate.applicationDidFinishLaunching();
    // The sound server's libraries and stream would hold up the first frame; the first press is seconds away.
    m_services.captureEngine.prewarm();
}

void lumoraApp::createOverlay()
{
    if (m_overlay)
        return;
    m_overlay.emplace(m_views, m_services.settings, m_services.desktop.workspace,
                      m_services.desktop.accessibility, m_services.permissions, m_services.clock);
    connect(&m_welcome.tutorial(), &TutorialMVPManager::pulseRequested, &*m_overlay,
            &FloatingWindowController::playPulseAnimation);
    showDictationsOn(*m_overlay, m_services);
    m_overlay->showWindow();
}

void lumoraApp::requestPermissions()
{
    const bool hasAccessibility = m_services.permissions.checkAccessibilityPermission();
    const bool hasMicrophone = m_services.permissions.checkMicrophonePermission();
    if (!hasAccessibility)
        Logger::warning("辅助功能权限未授予，部分功能可能无法正常工作");
    if (!hasMicrophone)
        Logger::warning("麦克风权限未授予，语音识别功能将无法使用");
    if (hasAccessibility && hasMicrophone)
        Logger::info("所有系统权限已授予");
}

void lumoraApp::connectHotkeys()
{
    const auto route = [this](auto edge, auto handler) {
        connect(&m_services.hotkeys, edge, &m_services.dictation, handler);
    };
    route(&HotkeyRegistration::generalPressed, &AppSetupHelper::onGeneralHotkeyDown);
    route(&HotkeyRegistration::generalReleased, &AppSetupHelper::onGeneralHotkeyUp);
    route(&HotkeyRegistration::generalInterrupted, &AppSetupHelper::onGeneralHotkeyInterrupted);
    route(&HotkeyRegistration::assistantPressed, &AppSetupHelper::onAssistantHotkeyDown);
    route(&HotkeyRegistration::assistantReleased, &AppSetupHelper::onAssistantHotkeyUp);
    route(&HotkeyRegistration::assistantInterrupted, &AppSetupHelper::onAssistantHotkeyInterrupted);
}

void lumoraApp::connectMainWindow()
{
    ContentViewModel& content = m_appDelegate.mainContent().viewModel();
    const auto takeTurns = [this, &content] {
        content.setAnotherSheetShown(m_welcome.isActive() || m_accountWindow.isOpen());
    };
    connect(&m_welcome, &WelcomeFlow::isActiveChanged, &content, takeTurns);
    connect(&m_accountWindow, &AccountWindow::closed, &content, takeTurns);
    connect(&content, &ContentViewModel::accountCenterRequested, this, [this, takeTurns] {
        m_accountWindow.open(m_appDelegate.mainWindow());
        takeTurns();
    });
    connect(&m_appDelegate.mainContent(), &MainContent::tutorialRequested, this,
            [this] { m_welcome.tutorial().showTutorial(false); });
    connect(&m_appDelegate.mainContent(), &MainContent::permissionGuideRequested, &m_welcome.onboarding(),
            &OnboardingViewModel::present);
    connect(&m_welcome.onboarding(), &OnboardingViewModel::dismissed, &m_appDelegate.mainContent(),
            &MainContent::permissionGuideClosed);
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
