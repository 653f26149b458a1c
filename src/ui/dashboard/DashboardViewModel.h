#pragma once

#include "ui/kit/ViewModelSlot.h"
#include "ui/milestones/JourneyViewModel.h"

namespace norvi {

class AuthService;
class Settings;
class UserManager;

class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isRefreshing MEMBER m_isRefreshing NOTIFY changed)
    Q_PROPERTY(QString levelTitle READ levelTitle NOTIFY changed)
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY changed)
    Q_PROPERTY(bool usesLocalEngine READ usesLocalEngine NOTIFY changed)
    Q_PROPERTY(QString generalShortcut READ generalShortcut NOTIFY changed)
    Q_PROPERTY(QString assistantShortcut READ assistantShortcut NOTIFY changed)
    /// Null while the journey is closed.
    Q_PROPERTY(QObject* journey READ journey NOTIFY journeyChanged)

public:
    /// `site` is empty when no web site is configured.
    DashboardViewModel(UserManager& user, AuthService& auth, AchievementService& achievements,
                       const Settings& settings, const Clock& clock, QUrl site);

    QString levelTitle() const;
    QString progressLine() const;
    bool usesLocalEngine() const;
    QString generalShortcut() const;
    QString assistantShortcut() const;
    QObject* journey() const { return m_journey.get(); }

    /// Each time the page comes into view.
    Q_INVOKABLE void setupView();
    Q_INVOKABLE void refreshData();
    Q_INVOKABLE void showAchievementJourney();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openWebsite() const;

signals:
    void changed();
    void journeyChanged();
    void tutorialRequested();
    void switchToSettingsTab();

private:
    void applyUserState();
    void finishRefresh();
    /// The profile, and with it the word total, could not be fetched, and none came before.
    bool lacksProfile() const;

    UserManager& m_user;
    AuthService& m_auth;
    AchievementService& m_achievements;
    const Settings& m_settings;
    const Clock& m_clock;
    const QUrl m_site;
    bool m_isRefreshing = false;
    bool m_profileFailed = false;
    AchievementProgress m_achievementProgress;
    ViewModelSlot<JourneyViewModel> m_journey;
};

} // namespace norvi
