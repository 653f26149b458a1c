#include "app/MainContent.h"

#include "app/Services.h"
#include "ui/login/LoginViewModel.h"
#include "ui/settings/SettingsViewModel.h"
#include "util/Lifetime.h"

namespace norvi {

MainContent::MainContent(Services& services)
    : m_services(services)
    , m_viewModel(services.userManager, services.authService, services.analytics,
                  [this] { return makeLogin(); })
{
    m_viewModel.addPage(ContentViewModel::MenuItem::settings, "Norvi.Settings/SettingsContentView",
                        [this] { return makeSettings(); });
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

std::unique_ptr<QObject> MainContent::makeSettings()
{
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
    connect(page->permissions(), &PermissionsViewModel::guideRequested, this,
            &MainContent::permissionGuideRequested);
    connect(this, &MainContent::permissionGuideClosed, page->permissions(),
            &PermissionsViewModel::checkPermissions);
    return page;
}

} // namespace norvi
