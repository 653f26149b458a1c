#include "app/AppDelegate.h"

#include "app/Services.h"
#include "ui/kit/ViewLoader.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvi {

namespace {

constexpr auto kQuitEventPatience = 400ms;

} // namespace

AppDelegate::AppDelegate(Services& services, ViewLoader& views)
    : m_services(services)
    , m_views(views)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    m_services.networkMonitor.start();
    m_services.analytics.trackAppLaunch();
}

void AppDelegate::applicationWillTerminate()
{
    m_services.analytics.trackEvent("app_quit", {}, kQuitEventPatience);
}

void AppDelegate::openMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = m_views.createWindow("Norvi.Main/MainWindow");
        const QPoint halfSize(m_mainWindow->width() / 2, m_mainWindow->height() / 2);
        m_mainWindow->setPosition(m_mainWindow->screen()->availableGeometry().center() - halfSize);
    }
    m_mainWindow->setWindowStates(m_mainWindow->windowStates() & ~Qt::WindowMinimized);
    m_mainWindow->setVisible(true);
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
}

void AppDelegate::quitApp()
{
    QGuiApplication::exit(); // unlike quit(), which any open window may refuse
}

} // namespace norvi
