#pragma once

#include "app/AppDelegate.h"
#include "app/Services.h"
#include "ui/kit/ViewLoader.h"

namespace norvi {

/// Owns every long-lived object, connects them, and starts them in order.
class lumoraApp : public QObject {
    Q_OBJECT

public:
    explicit lumoraApp(Clock& clock);

    void setup();

    AppDelegate& appDelegate() { return m_appDelegate; }

private:
    void logLaunch() const;

    Services m_services;
    ViewLoader m_views;
    AppDelegate m_appDelegate{m_services, m_views};
};

} // namespace norvi
