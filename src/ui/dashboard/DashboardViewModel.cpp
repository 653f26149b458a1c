/*
 * Supplies the dashboard with the achievement level, the shortcuts and the state of the profile
 * refresh. refreshData() shows what is already known, then fetches the profile; updateSession()
 * hands the reply to the user manager, and finishRefresh() recomputes the progress from there.
 * Logins start a refresh and logouts end one. applyUserState() is the common last step, which also
 * passes the progress on to an open journey.
 */
#include "ui/dashboard/DashboardViewModel.h"

#include "account/AuthService.h"
#include "account/UserManager.h"
#include "config/Settings.h"
#include "hotkeys/HotkeyDisplayHelper.h"
#include "util/Clock.h"
#include "util/Lifetime.h"
#include "util/Logger.h"

#include <QDesktopServices>
#include <QLocale>

namespace norvi {

namespace {

/// Whether the profile could not be had although the user is still signed in.
bool updateSession(UserManager& userManager, const Result<User>& user)
{
    // Rejected credentials end the session and count as no failure here; any other error keeps the
    // user signed in and returns true.
    if (user) {
        userManager.updateUserInfo(*user);
    } else if (AuthService::isUnauthorizedError(user.error())) {
        Logger::info("登录状态失效 (401)，执行退出登录");
        userManager.logout();
    } else {
        Logger::info("获取用户信息失败（非401错误，保留当前登录态）: " + user.error().description);
        return true;
    }
    return false;
}

} // namespace

DashboardViewModel::DashboardViewModel(UserManager& user, AuthService& auth, AchievementService& achievements,
                                       const Settings& settings, const Clock& clock, QUrl site)
    : m_user(user)
    , m_auth(auth)
    , m_achievements(achievements)
    , m_settings(settings)
    , m_clock(clock)
    , m_site(std::move(site))
    , m_achievementProgress(AchievementService::makeProgress(0, achievements.loadUnlockRecords()))
{
    connect(&user, &UserManager::loginSucceeded, this, &DashboardViewModel::refreshData);
    // A logout during a refresh clears the busy flag at once and recomputes the progress without
    // waiting for the reply.
    connect(&user, &UserManager::loggedOut, this, &DashboardViewModel::finishRefresh);
    connect(&achievements, &AchievementService::progressUpdated, this, &DashboardViewModel::applyUserState);
    connect(&settings, &Settings::changed, this, &DashboardViewModel::changed);
}

QString DashboardViewModel::levelTitle() const
{
    return m_achievementProgress.currentLevel ? title(*m_achievementProgress.currentLevel) : "Locked";
}

QString DashboardViewModel::progressLine() const
{
    // No next level means that the last one has been reached.
    if (!m_achievementProgress.nextLevel)
        return "All voice milestones reached";
    // The number follows the default locale, so 1500 reads "1,500" in US English. Both values go
    // in with one arg() call, so a percent sign in a title is not taken for a placeholder.
    return QString(R"(%1 words until "%2")")
        .arg(QLocale().toString(m_achievementProgress.remainingWords),
             title(*m_achievementProgress.nextLevel));
}

bool DashboardViewModel::usesLocalEngine() const
{
    return m_settings.get(kLocalAsrEnabled);
}

QString DashboardViewModel::generalShortcut() const
{
    return HotkeyDisplayHelper::startShortcutLabel(m_settings.stored(kGeneralHotkey), m_settings);
}

QString DashboardViewModel::assistantShortcut() const
{
    return HotkeyDisplayHelper::displayName(m_settings.get(kAssistantHotkey));
}

void DashboardViewModel::setupView()
{
    Logger::info("DashboardView onAppear");
    refreshData();
}

void DashboardViewModel::refreshData()
{
    // Without a login the flag stays false, and the state is shown without a request.
    m_isRefreshing = m_user.isLoggedIn();
    applyUserState();
    if (!m_isRefreshing)
        return;
    // The session takes the reply even when the page has been left.
    m_auth.meV2(
        [&userManager = m_user, finish = tiedTo(this, [this](bool failed) {
                                    m_profileFailed = failed;
                                    finishRefresh();
                                })](const Result<User>& user) { finish(updateSession(userManager, user)); });
}

void DashboardViewModel::showAchievementJourney()
{
    m_journey.reset(std::make_unique<JourneyViewModel>(m_achievementProgress, m_site, m_clock));
    // A profile that failed to load before the journey was opened has to be reported here, since
    // applyUserState() only tells a journey that is already open.
    m_journey.get()->setLoadFailed(lacksProfile());
    connect(m_journey.get(), &JourneyViewModel::retryRequested, this, &DashboardViewModel::refreshData);
    connect(m_journey.get(), &JourneyViewModel::dismissRequested, this, [this] {
        m_journey.reset();
        emit journeyChanged();
    });
    emit journeyChanged();
}

void DashboardViewModel::openSettings()
{
    Logger::info("点击了前往设置切换，发送 SwitchToSettingsTab 通知");
    emit switchToSettingsTab();
}

void DashboardViewModel::openWebsite() const
{
    if (!m_site.isEmpty())
        QDesktopServices::openUrl(m_site);
}

void DashboardViewModel::applyUserState()
{
    const std::optional<User>& profile = m_user.userInfoV2();
    // A profile without a word total counts as 0 words. Without a profile the progress is built
    // from 0 words and the stored unlock records. progressUpdated leads back to this method, so
    // syncProgress() must not emit it on every call, or the two would repeat without end.
    m_achievementProgress =
        profile
            ? m_achievements.syncProgress(profile->generatewords_total.value_or(0), false, m_clock.dateTime())
                  .progress
            : AchievementService::makeProgress(0, m_achievements.loadUnlockRecords());
    if (m_journey.get()) {
        m_journey.get()->setProgress(m_achievementProgress);
        m_journey.get()->setLoadFailed(lacksProfile());
    }
    emit changed();
}

bool DashboardViewModel::lacksProfile() const
{
    return m_profileFailed && m_user.isLoggedIn() && !m_user.userInfoV2();
}

void DashboardViewModel::finishRefresh()
{
    m_isRefreshing = false;
    applyUserState();
}

} // namespace norvi
