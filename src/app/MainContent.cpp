#include "app/MainContent.h"

#include "app/Services.h"
#include "ui/login/LoginViewModel.h"
#include "util/Lifetime.h"

namespace norvi {

MainContent::MainContent(Services& services)
    : m_services(services)
    , m_viewModel(services.userManager, services.authService, services.analytics,
                  [this] { return makeLogin(); })
{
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

} // namespace norvi
