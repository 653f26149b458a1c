#pragma once

#include "ui/onboarding/OnboardingViewModel.h"
#include "ui/tutorial/TutorialMVPManager.h"

#include <QPointer>

namespace norvi {

struct Services;

/// The onboarding over the main window, and the tutorial that follows it.
class WelcomeFlow : public QObject {
    Q_OBJECT

public:
    WelcomeFlow(Services& services, ViewLoader& views, OnboardingViewModel::Relaunch relaunch);
    ~WelcomeFlow() override;

    /// Where the overlay is, in the desktop's coordinates; null when there is none.
    std::function<QRect()> floatingWindowFrame = [] { return QRect(); };

    OnboardingViewModel& onboarding() { return m_onboarding; }
    TutorialMVPManager& tutorial() { return m_tutorial; }
    /// From the onboarding's first page to the tutorial's end. Other dialogs wait meanwhile.
    bool isActive() const { return m_isActive; }

    /// Gives the window the onboarding's sheet, and opens that if it is due. This must outlive the window.
    void attach(QQuickWindow& mainWindow);

signals:
    void isActiveChanged();

private:
    void refresh();

    Settings& m_settings;
    ViewLoader& m_views;
    OnboardingViewModel m_onboarding;
    TutorialMVPManager m_tutorial;
    bool m_isActive = false;
    QPointer<QObject> m_sheet;
};

} // namespace norvi
