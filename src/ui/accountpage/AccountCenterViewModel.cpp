/*
 * Keeps the account page and its state in step with the session. A reload chooses the state from
 * the stored token and the site, and builds a page only when both are there; from then on the
 * page's signals move the state. The constructor does the first reload, and each session change
 * does another.
 */
#include "ui/accountpage/AccountCenterViewModel.h"

#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kToastTime = 2500ms;

} // namespace

AccountCenterViewModel::AccountCenterViewModel(UserManager& users, const Settings& settings,
                                               Result<QUrl> site, QString initialTab, Clock& clock)
    : m_users(users)
    , m_site(std::move(site))
    , m_initialTab(std::move(initialTab))
    , m_clock(clock)
{
    Logger::info(
        QString("[AccountCenterView] 窗口展现 (onAppear): isLoggedIn = %1, tokenLen = %2, email = %3, userId "
                "= %4")
            .arg(boolText(users.isLoggedIn()), QString::number(users.storedToken().value_or("").size()),
                 settings.stored(kUserEmail).value_or("nil"), settings.stored(kUserId).value_or("nil")));
    connect(&users, &UserManager::sessionChanged, this, &AccountCenterViewModel::reload);
    reload();
}

QString AccountCenterViewModel::failureAdvice() const
{
    return m_site ? "Please check your internet connection and try again." : m_site.error().description;
}

void AccountCenterViewModel::reload()
{
    // A missing token counts before a missing site. `createPage()` dereferences the site, so it
    // may run only when this gives Loading.
    const State state = !m_users.hasStoredToken() ? SignedOut : m_site ? Loading : Failed;
    // The old page lives until this function returns, so it still exists while receivers of
    // `pageChanged` switch to the new one.
    const auto earlier = std::exchange(m_page, state == Loading ? createPage() : nullptr);
    setState(state);
    emit pageChanged();
}

std::unique_ptr<AccountWebPage> AccountCenterViewModel::createPage()
{
    auto page =
        std::make_unique<AccountWebPage>(*m_site, m_users.storedToken().value_or(""), m_initialTab, m_clock);
    connect(page.get(), &WebPage::loadStarted, this, [this] { setState(Loading); });
    connect(page.get(), &WebPage::loadFinished, this, [this] { setState(Loaded); });
    // An abandoned load is not shown as a failure.
    connect(page.get(), &WebPage::loadAbandoned, this, [this] { setState(Loaded); });
    connect(page.get(), &WebPage::loadFailed, this, [this] { setState(Failed); });
    connect(page.get(), &AccountWebPage::dismissRequested, this, &AccountCenterViewModel::dismissRequested);
    connect(page.get(), &AccountWebPage::passwordChanged, this,
            &AccountCenterViewModel::announcePasswordChange);
    return page;
}

void AccountCenterViewModel::setState(State state)
{
    if (std::exchange(m_state, state) != state)
        emit stateChanged();
}

void AccountCenterViewModel::announcePasswordChange()
{
    // Another change while the toast shows neither restarts nor lengthens it, but is still
    // announced through the user manager below.
    if (!m_toast.isActive()) {
        m_toast.start(kToastTime, [this] { emit showPasswordToastChanged(); });
        emit showPasswordToastChanged();
    }
    emit m_users.loginSucceeded();
}

} // namespace norvi
