/*
 * Gives the account view its state, page, failure advice and toast flag as properties, and owns
 * the page behind them.
 */
#pragma once

#include "account/UserManager.h"
#include "config/Settings.h"
#include "ui/accountpage/AccountWebPage.h"

namespace norvi {

/// One opening of the account window. It follows the session: each token gets a page of its own.
class AccountCenterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(norvi::WebPage* page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString failureAdvice READ failureAdvice CONSTANT)
    Q_PROPERTY(bool showPasswordToast READ showPasswordToast NOTIFY showPasswordToastChanged)

public:
    // Failed comes with a page when its load failed, and without one when there is no site to
    // load.
    enum State { SignedOut, Loading, Loaded, Failed };
    Q_ENUM(State)

    AccountCenterViewModel(UserManager& users, const Settings& settings, Result<QUrl> site,
                           QString initialTab, Clock& clock);

    State state() const { return m_state; }
    // Null when signed out or without a site. Each reload replaces the page, so the pointer must
    // be read again on `pageChanged`.
    WebPage* page() const { return m_page.get(); }
    QString failureAdvice() const;
    bool showPasswordToast() const { return m_toast.isActive(); }

    /// Starts over with a new page.
    Q_INVOKABLE void reload();

signals:
    void stateChanged();
    void pageChanged();
    void showPasswordToastChanged();
    void dismissRequested();

private:
    std::unique_ptr<AccountWebPage> createPage();
    void setState(State state);
    void announcePasswordChange();

    UserManager& m_users;
    const Result<QUrl> m_site;
    const QString m_initialTab;
    Clock& m_clock;
    // Built from `m_clock`, which has to stay declared above it.
    Timer m_toast{m_clock};
    // A first reload that also chooses Loading therefore emits no `stateChanged`.
    State m_state = Loading;
    std::unique_ptr<AccountWebPage> m_page;
};

} // namespace norvi
