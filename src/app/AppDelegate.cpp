/*
 * Starts the desktop watchers and launch tracking once the application is up, and keeps one main
 * window for the rest of the run. prepareMainWindow() can preload the views beforehand;
 * openMainWindow() creates the window on first use and afterwards just shows it again. MainContent
 * supplies the window's view model and can ask for the window to open. The message boxes are
 * independent of that window and return without waiting for an answer.
 */
#include "app/AppDelegate.h"

#include "app/Services.h"
#include "ui/kit/Look.h"
#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ViewLoader.h"
#include "util/Logger.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>

namespace norvi {

namespace {

QPixmap alertIcon(const QString& symbol, const QColor& color)
{
    constexpr QRect kBounds(0, 0, 32, 32);
    QPixmap pixmap(kBounds.size() * 2);
    // Set before the painter starts, so that it works in 32 by 32 logical units on the 64 by 64
    // pixels, and the icon stays sharp on dense screens.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintSymbol(painter, kBounds, symbol, {color});
    painter.end();
    return pixmap;
}

void showMessageBox(const QPixmap& icon, const QString& message, const QString& informativeText)
{
    auto* alert = new QMessageBox(QMessageBox::NoIcon, {}, message);
    alert->setIconPixmap(icon);
    alert->addButton("OK", QMessageBox::AcceptRole);
    // This text would be searched for markup, whatever the box's text format.
    alert->setInformativeText(Qt::convertFromPlainText(informativeText, Qt::WhiteSpaceNormal));
    // Nobody holds the pointer once show() has returned, so the box has to delete itself.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->show();
}

} // namespace

namespace {

constexpr auto kQuitEventPatience = 400ms;
constexpr auto kMainWindow = "Norvi.Main/MainWindow";

/// The text of the sidebar and the first page, as the window opens.
std::vector<TextStyle> mainWindowText()
{
    return {{26, QFont::Bold},
            {15, QFont::Bold},
            {14, QFont::DemiBold},
            {14},
            {13, QFont::DemiBold},
            {12, QFont::DemiBold},
            {12, QFont::Medium},
            {11, QFont::Medium},
            {11},
            {10},
            {12},
            {13}};
}

} // namespace

AppDelegate::AppDelegate(Services& services, ViewLoader& views)
    : m_services(services)
    , m_views(views)
{
    // The process lives on while its window is hidden, so closing the last window must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    connect(&m_mainContent, &MainContent::mainWindowRequested, this, &AppDelegate::openMainWindow);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    m_services.networkMonitor.start();
    m_services.desktop.workspace.start();
    m_services.desktop.accessibility.start();
    QObject::connect(&m_services.textInput, &TextInputMgr::accessibilityPermissionNeeded, showAlert);
    m_services.analytics.trackAppLaunch();
    if (m_services.settings.get(kLocalAsrEnabled)) {
        Logger::info("[AppDelegate] 检测到使用本地识别，开始预加载模型");
        m_services.localAsr.preloadModel();
    }
}

void AppDelegate::applicationWillTerminate()
{
    m_services.analytics.trackEvent("app_quit", {}, kQuitEventPatience);
}

void AppDelegate::prepareMainWindow()
{
    if (m_mainWindow)
        return;
    m_views.preload(kMainWindow);
    m_views.preload(MainContent::kFirstPageView);
    // While the window compiles, which takes longer
    prepareTextStyles(mainWindowText());
}

void AppDelegate::openMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = m_views.createWindow(kMainWindow,
                                            {{"viewModel", QVariant::fromValue(&m_mainContent.viewModel())}});
        // Half the size is taken off the centre to get the top left corner: on a free area of 1920
        // by 1040 at the origin, a window of 1000 by 700 goes to (459, 169), as QRect rounds its
        // centre down to (959, 519).
        const QPoint halfSize(m_mainWindow->width() / 2, m_mainWindow->height() / 2);
        m_mainWindow->setPosition(m_mainWindow->screen()->availableGeometry().center() - halfSize);
        // Comes after the assignment and the positioning, so that a listener finds mainWindow()
        // set and in place.
        emit mainWindowCreated();
    }
    // Clears just the minimized bit, so a maximized window comes back maximized.
    m_mainWindow->setWindowStates(m_mainWindow->windowStates() & ~Qt::WindowMinimized);
    m_mainWindow->setVisible(true);
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
}

void AppDelegate::showAlert(const QString& message, const QString& informativeText)
{
    showMessageBox(alertIcon("exclamationmark.triangle.fill", NorviTheme::orange), message, informativeText);
}

void AppDelegate::showNotice(const QString& message, const QString& informativeText)
{
    showMessageBox(alertIcon("info.circle", NorviTheme::lime), message, informativeText);
}

void AppDelegate::quitApp()
{
    QGuiApplication::exit(); // unlike quit(), which any open window may refuse
}

} // namespace norvi
