/*
 * Registers a view and a factory with ContentViewModel for each page of the main window, and hands
 * it another factory for the login form. A factory builds a view model from the shared services
 * and wires its signals: requests that concern other windows go out as signals of MainContent,
 * while a switch to the settings goes to the content view model. The text correction and hot word
 * pages also follow the session of UserManager.
 */
#include "app/MainContent.h"

#include "app/Services.h"
#include "ui/correction/TextCorrectionViewModel.h"
#include "ui/dashboard/DashboardViewModel.h"
#include "ui/hotwords/HotWordsViewModel.h"
#include "ui/livetest/TencentRealtimeTestViewModel.h"
#include "ui/login/LoginViewModel.h"
#include "ui/settings/SettingsViewModel.h"
#include "util/Lifetime.h"

namespace norvi {

namespace {

/// Loads what a page lists, now and for each sign-in, so that it never shows an earlier account's.
template <typename Page>
void followSession(const UserManager& user, Page& page, void (Page::*load)(), void (Page::*forget)())
{
    // Forgetting and loading hang on different signals: a session change empties the page, and a
    // successful login fills it again. With the page as context, both connections end when it is
    // destroyed.
    QObject::connect(&user, &UserManager::sessionChanged, &page, forget);
    QObject::connect(&user, &UserManager::loginSucceeded, &page, load);
    (page.*load)();
}

} // namespace

MainContent::MainContent(Services& services)
    : m_services(services)
    , m_viewModel(services.userManager, services.authService, services.analytics,
                  [this] { return makeLogin(); })
{
    using enum ContentViewModel::MenuItem;
    m_viewModel.addPage(dashboard, kFirstPageView, [this] { return makeDashboard(); });
    m_viewModel.addPage(textCorrection, "Norvi.Correction/TextCorrectionView",
                        [this] { return makeTextCorrection(); });
    m_viewModel.addPage(hotwords, "Norvi.HotWords/HotWordsView", [this] { return makeHotWords(); });
    m_viewModel.addPage(settings, "Norvi.Settings/SettingsContentView", [this] { return makeSettings(); });
    // Captures the Services object itself rather than the constructor's parameter, so the factory
    // still works after the constructor has returned.
    m_viewModel.addPage(testing, "Norvi.LiveTest/TestingView", [&services] {
        return std::make_unique<TencentRealtimeTestViewModel>(services.recognizers, services.credentials,
                                                              services.clock);
    });
}

std::unique_ptr<QObject> MainContent::makeLogin()
{
    auto login = std::make_unique<LoginViewModel>(
        LoginServices{m_services.userManager, m_services.authService, m_services.googleOAuth,
                      m_services.analytics, tiedTo(this, [this] { emit mainWindowRequested(); })},
        m_services.clock);
    connect(login.get(), &LoginViewModel::dismissRequested, this,
            [this] { m_viewModel.setShowLoginView(false); });
    return login;
}

std::unique_ptr<QObject> MainContent::makeDashboard()
{
    // Without a valid site address the page gets an empty URL instead of the failure.
    auto page = std::make_unique<DashboardViewModel>(
        m_services.userManager, m_services.authService, m_services.achievements, m_services.settings,
        m_services.clock, m_services.addresses.site.value_or(QUrl()));
    connect(page.get(), &DashboardViewModel::tutorialRequested, this, &MainContent::tutorialRequested);
    // Queued, so the page's own handler finishes before the content view model moves to another
    // page.
    connect(page.get(), &DashboardViewModel::switchToSettingsTab, &m_viewModel,
            &ContentViewModel::switchToSettings, Qt::QueuedConnection);
    return page;
}

std::unique_ptr<QObject> MainContent::makeTextCorrection()
{
    auto page = std::make_unique<TextCorrectionViewModel>(m_services.textCorrectionService,
                                                          m_services.settings, m_services.desktop.workspace);
    followSession(m_services.userManager, *page, &TextCorrectionViewModel::loadData,
                  &TextCorrectionViewModel::forgetGroups);
    return page;
}

std::unique_ptr<QObject> MainContent::makeHotWords()
{
    auto page = std::make_unique<HotWordsViewModel>(m_services.hotWordManager);
    followSession(m_services.userManager, *page, &HotWordsViewModel::loadHotWords,
                  &HotWordsViewModel::forgetHotWords);
    return page;
}

std::unique_ptr<QObject> MainContent::makeSettings()
{
    // C++ accepts these names only in the order in which Dependencies declares them.
    auto page = std::make_unique<SettingsViewModel>(SettingsViewModel::Dependencies{
        .clock = m_services.clock,
        .settings = m_services.settings,
        .addresses = m_services.addresses,
        .languages = m_services.recognitionLanguages,
        .updates = m_services.updateService,
        .loginItem = m_services.loginItem,
        .analytics = m_services.analytics,
        .localAsr = m_services.localAsr,
        .modelCatalogue = m_services.modelCatalogue,
        .modelDownloads = m_services.modelDownloads,
        .keyboards = m_services.keyboards,
        .audioInputs = m_services.audioInputs,
        .permissions = m_services.permissions,
    });
    // The guide lies outside the page: the request leaves through MainContent, and when
    // permissionGuideClosed() comes back, the permissions are checked again, as the user may have
    // granted some meanwhile. The second connection has the permissions model as its context, so a
    // page that is gone is not called.
    connect(page->permissions(), &PermissionsViewModel::guideRequested, this,
            &MainContent::permissionGuideRequested);
    connect(this, &MainContent::permissionGuideClosed, page->permissions(),
            &PermissionsViewModel::checkPermissions);
    return page;
}

} // namespace norvi
