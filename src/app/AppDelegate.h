#pragma once

#include "app/MainContent.h"

#include <QObject>

#include <memory>

class QQuickWindow;

namespace norvi {

struct Services;
class ViewLoader;

/// The life of the process and of its main window. Closing the window only hides it.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    AppDelegate(Services& services, ViewLoader& views);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    /// Compiles the main window and its first page ahead of its first opening.
    void prepareMainWindow();
    void openMainWindow();
    static void showAlert(const QString& message, const QString& informativeText);
    static void showNotice(const QString& message, const QString& informativeText);
    void quitApp();

    /// Null until it was first opened.
    QQuickWindow* mainWindow() const { return m_mainWindow.get(); }
    MainContent& mainContent() { return m_mainContent; }

signals:
    void mainWindowCreated();

private:
    Services& m_services;
    ViewLoader& m_views;
    MainContent m_mainContent{m_services};
    std::unique_ptr<QQuickWindow> m_mainWindow;
};

} // namespace norvi
