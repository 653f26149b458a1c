/*
 * Drives the main window from the selected menu item and two flags: whether the sign-in is wanted
 * and whether another sheet is up. Selecting an item builds a new page model through the factory
 * registered for it, and each change to the flags goes through one function that creates or drops
 * the sign-in model. Signals from the user manager take the same path, so a login closes the sheet
 * and a logout opens it. Pages have to be registered before the first `handleAppear`, which opens
 * the selected one.
 */
#include "ui/main/ContentViewModel.h"

#include "account/AuthService.h"
#include "account/UserManager.h"
#include "analytics/AnalyticsService.h"
#include "ui/kit/ViewLoader.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <array>

namespace norvi {

namespace {

using MenuItem = ContentViewModel::MenuItem;

struct MenuEntry {
    MenuItem item;
    const char* title;
    const char* icon;
    const char* screenName;
    bool isListed = true;
};

// The rows follow the order of `MenuItem`, because `trackPage` uses the enum's value as the index:
// `settings` is 3 and finds the fourth row. An unlisted row stays out of `menuItems`, but can
// still be found by its title and selected.
constexpr std::array kMenu{
    MenuEntry{MenuItem::dashboard, "Dashboard", "gauge", "dashboard"},
    MenuEntry{MenuItem::textCorrection, "Vavov Arodur", "text.badge.checkmark", "vavov_arodur"},
    MenuEntry{MenuItem::hotwords, "Hotwords", "text.bubble", "hotwords"},
    MenuEntry{MenuItem::settings, "Settings", "gear", "settings"},
    MenuEntry{MenuItem::testing, "Live Test", "waveform", "live_test", false},
};

void trackPage(AnalyticsService& analytics, MenuItem item)
{
    analytics.trackPageView(kMenu.at(size_t(item)).screenName, "ContentView");
}

} // namespace

ContentViewModel::ContentViewModel(UserManager& user, AuthService& auth, AnalyticsService& analytics,
                                   Factory makeLoginModel)
    : m_user(user)
    , m_auth(auth)
    , m_analytics(analytics)
    , m_makeLoginModel(std::move(makeLoginModel))
{
    connect(&user, &UserManager::isLoggedInChanged, this, &ContentViewModel::accountChanged);
    connect(&user, &UserManager::userAccountChanged, this, &ContentViewModel::accountChanged);
    // Success and logout only set the wish for the sheet; `updateLoginSheet` decides whether it
    // can show now.
    connect(&user, &UserManager::loginSucceeded, this, [this] { setShowLoginView(false); });
    connect(&user, &UserManager::loggedOut, this, [this] { setShowLoginView(true); });
}

void ContentViewModel::addPage(MenuItem item, const QString& view, Factory makeViewModel)
{
    // Registering an item twice replaces its page. A model that is already open stays until the
    // next `openPage`.
    m_pages[item] = {ViewLoader::urlOf(view), std::move(makeViewModel)};
}

std::optional<MenuItem> ContentViewModel::menuItemTitled(const QString& title)
{
    // The match is exact and case-sensitive.
    for (const MenuEntry& entry : kMenu) {
        if (title == entry.title)
            return entry.item;
    }
    return std::nullopt;
}

QString ContentViewModel::maskAccount(const QString& account)
{
    // Keeps two characters from before the first "@" and all that follows the last one.
    if (account.contains('@'))
        return firstCharacters(account.section('@', 0, 0), 2) + "***@" + account.section('@', -1);
    // Below seven characters, the first three and the last four would overlap, so the account is
    // returned as it is. "abcdefghijk" becomes "abc****hijk", with four stars whatever the length.
    if (characterCount(account) < 7)
        return account;
    return firstCharacters(account, 3) + "****" + lastCharacters(account, 4);
}

QVariantList ContentViewModel::menuItems()
{
    QVariantList items;
    for (const MenuEntry& entry : kMenu) {
        if (entry.isListed)
            items.append(
                QVariantMap{{"item", int(entry.item)}, {"title", entry.title}, {"icon", entry.icon}});
    }
    return items;
}

QUrl ContentViewModel::pageView() const
{
    // An item without a page has no model, and so gets an empty URL instead of an exception from
    // `at`.
    return pageModel() ? m_pages.at(m_selectedMenuItem).view : QUrl();
}

bool ContentViewModel::isLoggedIn() const
{
    return m_user.isLoggedIn();
}

QString ContentViewModel::maskedAccount() const
{
    return maskAccount(m_user.userAccount());
}

void ContentViewModel::handleAppear()
{
    // Each appearance counts as a page view, but only the first opens the page: a window that
    // comes back keeps its page model.
    trackPage(m_analytics, m_selectedMenuItem);
    if (!std::exchange(m_hasAppeared, true))
        openPage();
    if (m_user.isLoggedIn()) {
        fetchUserInfo();
        return;
    }
    // Done here and not through `setShowLoginView`, which would record no page view if the sheet
    // was already wanted.
    m_analytics.trackPageView("login", "LoginView");
    m_showLoginView = true;
    updateLoginSheet();
}

void ContentViewModel::select(MenuItem item)
{
    // Selecting the current item again keeps its model. Before the first appearance the choice is
    // only stored, and `handleAppear` opens it later.
    if (std::exchange(m_selectedMenuItem, item) == item || !m_hasAppeared)
        return;
    trackPage(m_analytics, item);
    openPage();
}

void ContentViewModel::setShowLoginView(bool show)
{
    // An unchanged wish ends here, so page views and refreshes of the login state follow real
    // changes only.
    if (std::exchange(m_showLoginView, show) == show)
        return;
    updateLoginSheet();
    if (show)
        m_analytics.trackPageView("login", "LoginView");
    else
        m_user.refreshLoginState();
}

void ContentViewModel::showAccountCenterView()
{
    m_analytics.trackPageView("account_center", "AccountCenterView");
    emit accountCenterRequested();
}

void ContentViewModel::signOut()
{
    // Opens no sheet itself; that is left to the handler of `loggedOut`.
    m_user.logout();
}

void ContentViewModel::switchToSettings()
{
    Logger::info("收到切换到设置Tab的通知");
    select(MenuItem::settings);
}

void ContentViewModel::setAnotherSheetShown(bool isShown)
{
    // The wish for the sign-in survives this, so the sheet comes back once the other one closes.
    m_isAnotherSheetShown = isShown;
    updateLoginSheet();
}

void ContentViewModel::openPage()
{
    const auto page = m_pages.find(m_selectedMenuItem);
    // An item without a page clears the model. The signal still follows, since it also announces
    // the new selection.
    m_pageModel.reset(page == m_pages.end() ? nullptr : page->second.makeViewModel());
    emit pageChanged();
}

void ContentViewModel::updateLoginSheet()
{
    // Compares what should be with what is, so a repeated call keeps the open sheet's model. With
    // the sign-in wanted and another sheet up, no model exists; when that sheet closes, the result
    // turns true and the model is made.
    const bool isDue = m_showLoginView && !m_isAnotherSheetShown;
    if (isDue == (loginModel() != nullptr))
        return;
    m_loginModel.reset(isDue ? m_makeLoginModel() : nullptr);
    emit loginModelChanged();
}

void ContentViewModel::fetchUserInfo()
{
    m_auth.getUserInfo(tiedTo(this, [this](const Result<User>& user) {
        if (user) {
            Logger::info(
                QString("获取用户信息成功: id=%1, words=%2")
                    .arg(user->id.value_or("nil"), QString::number(user->generatewords_total.value_or(0))));
            m_user.updateUserInfo(*user);
            return;
        }
        Logger::info("获取用户信息失败: " + user.error().description);
        // Only a refused authorization ends the session. After other errors the user stays signed
        // in with the details known so far.
        if (AuthService::isUnauthorizedError(user.error()))
            m_user.logout();
    }));
}

} // namespace norvi
