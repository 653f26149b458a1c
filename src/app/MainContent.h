#pragma once

#include "ui/main/ContentViewModel.h"

namespace norvi {

struct Services;

/// Fills the main window: it knows each page, and how to make its view model from the services.
class MainContent : public QObject {
    Q_OBJECT

public:
    explicit MainContent(Services& services);

    ContentViewModel& viewModel() { return m_viewModel; }
    /// The page that the window opens on.
    static constexpr auto kFirstPageView = "Norvi.Dashboard/DashboardView";

signals:
    void tutorialRequested();
    void mainWindowRequested();
    void permissionGuideRequested(const QString& step);
    /// Emitted from outside, for the page that asked.
    void permissionGuideClosed();

private:
    std::unique_ptr<QObject> makeLogin();
    std::unique_ptr<QObject> makeDashboard();
    std::unique_ptr<QObject> makeTextCorrection();
    std::unique_ptr<QObject> makeHotWords();
    std::unique_ptr<QObject> makeSettings();

    Services& m_services;
    ContentViewModel m_viewModel;
};

} // namespace norvi
