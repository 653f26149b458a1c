#pragma once

#include "ui/accountpage/AccountCenterViewModel.h"
#include "ui/kit/ViewLoader.h"

namespace norvi {

struct Services;

/// The account centre over the main window. Closing it drops the page, and the token with it.
class AccountWindow : public QObject {
    Q_OBJECT

public:
    AccountWindow(Services& services, ViewLoader& views);

    /// Does nothing while it is open.
    QQuickWindow& open(QWindow* mainWindow, const QString& initialTab = {});

signals:
    void closed();

private:
    void close();

    Services& m_services;
    ViewLoader& m_views;
    std::unique_ptr<AccountCenterViewModel> m_model;
    std::unique_ptr<QQuickWindow> m_window;
};

} // namespace norvi
