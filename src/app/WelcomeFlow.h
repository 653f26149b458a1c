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

    /// Shows the onboarding's sheet on the window whenever it is presented, and presents it if it is due.
    void attach(QQuickWindow& mainWindow);

signals:
    void isActiveChanged();

private:
    void refresh();
    void createOnboardingSheet();

    Settings& m_settings;
    ViewLoader& m_views;
    OnboardingViewModel m_onboarding;
    TutorialMVPManager m_tutorial;
    QPointer<QQuickWindow> m_mainWindow;
    /// Made at the first presentation, since most starts have none.
    QPointer<QObject> m_onboardingSheet;
    bool m_isActive = false;
};

} // namespace norvi
