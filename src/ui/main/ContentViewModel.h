#pragma once

#include "ui/kit/ViewModelSlot.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>

namespace norvi {

class AnalyticsService;
class AuthService;
class UserManager;

/// What the main window shows: one page, the account, and the sign-in sheet.
class ContentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList menuItems READ menuItems CONSTANT)
    Q_PROPERTY(MenuItem selectedMenuItem READ selectedMenuItem NOTIFY pageChanged)
    Q_PROPERTY(QUrl pageView READ pageView NOTIFY pageChanged)
    Q_PROPERTY(QObject* pageModel READ pageModel NOTIFY pageChanged)
    /// Null while the sheet is not on screen.
    Q_PROPERTY(QObject* loginModel READ loginModel NOTIFY loginModelChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY accountChanged)
    Q_PROPERTY(QString maskedAccount READ maskedAccount NOTIFY accountChanged)

public:
    enum class MenuItem { dashboard, textCorrection, hotwords, settings, testing };
    Q_ENUM(MenuItem)

    using Factory = std::function<std::unique_ptr<QObject>()>;

    ContentViewModel(UserManager& user, AuthService& auth, AnalyticsService& analytics,
                     Factory makeLoginModel);

    /// `view`, such as "Norvi.Dashboard/DashboardView", gets a new `viewModel` on each visit.
    void addPage(MenuItem item, const QString& view, Factory makeViewModel);
    static std::optional<MenuItem> menuItemTitled(const QString& title);
    static QString maskAccount(const QString& account);

    static QVariantList menuItems();
    MenuItem selectedMenuItem() const { return m_selectedMenuItem; }
    QUrl pageView() const;
    QObject* pageModel() const { return m_pageModel.get(); }
    QObject* loginModel() const { return m_loginModel.get(); }
    bool isLoggedIn() const;
    QString maskedAccount() const;

    /// Each time the window comes on screen.
    Q_INVOKABLE void handleAppear();
    Q_INVOKABLE void select(norvi::ContentViewModel::MenuItem item);
    Q_INVOKABLE void setShowLoginView(bool show);
    Q_INVOKABLE void showAccountCenterView();
    Q_INVOKABLE void signOut();
    void switchToSettings();
    /// One sheet shows at a time: the sign-in waits while the onboarding or the account centre is open.
    void setAnotherSheetShown(bool isShown);

signals:
    void pageChanged();
    void loginModelChanged();
    void accountChanged();
    void accountCenterRequested();

private:
    struct Page {
        QUrl view;
        Factory makeViewModel;
    };

    void openPage();
    void updateLoginSheet();
    void fetchUserInfo();

    UserManager& m_user;
    AuthService& m_auth;
    AnalyticsService& m_analytics;
    const Factory m_makeLoginModel;
    std::map<MenuItem, Page> m_pages;
    MenuItem m_selectedMenuItem = MenuItem::dashboard;
    bool m_hasAppeared = false;
    bool m_showLoginView = false;
    bool m_isAnotherSheetShown = false;
    ViewModelSlot<QObject> m_pageModel;
    ViewModelSlot<QObject> m_loginModel;
};

} // namespace norvi
