#include "app/Services.h"

namespace norvi {

namespace {

/// The hot words belong to the account, so they come and go with its session.
void followSession(UserManager& user, HotWordManager& hotWords, AnalyticsService& analytics)
{
    QObject::connect(&user, &UserManager::sessionChanged, [&] { hotWords.clearCache(); });
    QObject::connect(&user, &UserManager::loginSucceeded, [&] { hotWords.refreshFromServer(); });
    QObject::connect(&user, &UserManager::aboutToLogOut, [&] { analytics.trackEvent("logout"); });
}

} // namespace

Services::Services(Clock& clock, ServiceAddresses addresses, std::unique_ptr<SecretVault> vault)
    : clock(clock)
    , addresses(std::move(addresses))
    , vault(std::move(vault))
{
    followSession(userManager, hotWordManager, analytics);
}

LongRecordingManager& Services::longRecordings()
{
    if (!m_longRecordings)
        m_longRecordings.emplace(recorder, longAudioService, desktop.workspace, settings, clock);
    return *m_longRecordings;
}

} // namespace norvi
