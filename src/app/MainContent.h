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

signals:
    void tutorialRequested();
    void mainWindowRequested();

private:
    std::unique_ptr<QObject> makeLogin();

    Services& m_services;
    ContentViewModel m_viewModel;
};

} // namespace norvi
