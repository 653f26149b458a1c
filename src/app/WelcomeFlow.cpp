/*
 * Runs the onboarding over the main window and then the tutorial, and folds both into one flag
 * that other dialogs can watch. Changes in either reach refresh(), which makes the sheet on demand
 * and signals only when the combined state flips. The sheet belongs to the window's content, so
 * attach() has to be called again for a new window.
 */
#include "app/WelcomeFlow.h"

#include "app/Services.h"

#include <QQmlComponent>
#include <QQuickItem>

namespace norvi {

WelcomeFlow::WelcomeFlow(Services& services, ViewLoader& views, OnboardingViewModel::Relaunch relaunch)
    : m_settings(services.settings)
    , m_views(views)
    , m_onboarding(services.settings, services.permissions, services.clock, std::move(relaunch))
    , m_tutorial(services.settings, services.clock, views,
                 {[this] { return floatingWindowFrame(); },
                  [&workspace = services.desktop.workspace] { return workspace.hasCompositor(); }})
{
    connect(&m_onboarding, &OnboardingViewModel::tutorialDue, &m_tutorial,
            &TutorialMVPManager::startTutorialIfNeeded);
    connect(&m_onboarding, &OnboardingViewModel::changed, this, &WelcomeFlow::refresh);
    connect(&m_tutorial, &TutorialMVPManager::isShowingChanged, this, &WelcomeFlow::refresh);
}

// Torn down with its window, the sheet would evaluate its bindings once more, and find nothing to read.
WelcomeFlow::~WelcomeFlow()
{
    // If the window has already taken the sheet with it, the QPointer is null and the delete does
    // nothing.
    delete m_onboardingSheet;
}

void WelcomeFlow::attach(QQuickWindow& mainWindow)
{
    m_mainWindow = &mainWindow;
    m_onboardingSheet = nullptr; // the last one went with its window
    // An onboarding already under way moves to the new window here, without waiting for another
    // change signal.
    if (m_onboarding.isPresented())
        createOnboardingSheet();

    // Read before it is removed, so a restart brings the onboarding back once, even if it is
    // marked as completed.
    const bool wasRelaunched = m_settings.get(kNeedsRestartAfterPermissions);
    m_settings.remove(kNeedsRestartAfterPermissions);
    if (wasRelaunched || !m_settings.get(kOnboardingCompleted))
        m_onboarding.present("welcome");
}

void WelcomeFlow::createOnboardingSheet()
{
    QQmlComponent component(&m_views.engine(), ViewLoader::urlOf("Norvi.Onboarding/OnboardingSheet"));
    m_onboardingSheet =
        component.createWithInitialProperties({{"onboarding", QVariant::fromValue(&m_onboarding)},
                                               {"parent", QVariant::fromValue(m_mainWindow->contentItem())}});
    // The "parent" property only places the item on screen. This QObject parent is what makes the
    // window's content delete it.
    m_onboardingSheet->setParent(m_mainWindow->contentItem());
}

void WelcomeFlow::refresh()
{
    if (m_onboarding.isPresented() && !m_onboardingSheet && m_mainWindow)
        createOnboardingSheet();

    // A pending tutorial counts as well, so the flag holds between the sheet's closing and the
    // tutorial's showing.
    const bool isActive =
        m_onboarding.isPresented() || m_onboarding.isTutorialPending() || m_tutorial.isShowing();
    // The new value is stored before the signal, so a slot that calls isActive() already sees it.
    if (std::exchange(m_isActive, isActive) != isActive)
        emit isActiveChanged();
}

} // namespace norvi
