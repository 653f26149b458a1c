/*
 * Shows one account window at a time, built together with its view model. The window pointer
 * doubles as the open flag: open() returns the existing window, and close() resets it, then the
 * model, and emits closed() last.
 */
#include "app/AccountWindow.h"

#include "app/Services.h"

namespace norvi {

AccountWindow::AccountWindow(Services& services, ViewLoader& views)
    : m_services(services)
    , m_views(views)
{
}

QQuickWindow& AccountWindow::open(QWindow* mainWindow, const QString& initialTab)
{
    if (m_window)
        return *m_window;
    m_model = std::make_unique<AccountCenterViewModel>(
        m_services.userManager, m_services.settings, m_services.addresses.site, initialTab, m_services.clock);
    // Queued, since it is the window's own handlers that ask.
    connect(m_model.get(), &AccountCenterViewModel::dismissRequested, this, &AccountWindow::close,
            Qt::QueuedConnection);
    m_window = m_views.createWindow("Norvi.AccountPage/AccountCenterView",
                                    {{"account", QVariant::fromValue(m_model.get())}});
    m_window->setTransientParent(mainWindow);
    m_window->show();
    m_window->requestActivate();
    return *m_window;
}

void AccountWindow::close()
{
    if (!m_window)
        return;
    // The window goes first, because its view is bound to the model through the "account"
    // property.
    m_window.reset();
    m_model.reset();
    emit closed();
}

} // namespace norvi
