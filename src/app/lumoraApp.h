#pragma once

#include "app/AccountWindow.h"
#include "app/AppDelegate.h"
#include "app/Services.h"
#include "app/WelcomeFlow.h"
#include "ui/kit/ViewLoader.h"

namespace norvi {

/// Owns every long-lived object, connects them, and starts them in order.
class lumoraApp : public QObject {
    Q_OBJECT

public:
    lumoraApp(Clock& clock, OnboardingViewModel::Relaunch relaunch);

    void setup();

    AppDelegate& appDelegate() { return m_appDelegate; }

private:
    void logLaunch() const;

    Services m_services;
    ViewLoader m_views;
    WelcomeFlow m_welcome;
    AppDelegate m_appDelegate{m_services, m_views};
    AccountWindow m_accountWindow{m_services, m_views};
};

} // namespace norvi
