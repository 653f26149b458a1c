/*
 * Shows the history page on the user's own recordings, so it goes past the stage's throw-away
 * services and is subject to the lock on the history.
 */
#include "tools/Screens.h"
#include "tools/UsersOwnHistory.h"
#include "ui/history/WebContentCoordinator.h"

namespace norvi::dev {

namespace {

constexpr auto kWebSettlingTime = 5s; // the web engine starts, and the page is supplied twice

QQuickWindow& showHistory(Stage& stage)
{
    // Kept before the coordinator, which works on these services and must be destroyed before
    // them.
    Services& services = stage.keep<UsersOwnHistory>(stage.clock()).services();
    auto& coordinator = stage.keep<WebContentCoordinator>(
        services.longRecordings(), services.longAudioService, services.userManager, stage.clock());
    QQuickWindow& window =
        stage.showItem("Norvi.History/WebContentView", {{"coordinator", QVariant::fromValue(&coordinator)}});
    window.setTitle("录音历史");
    return window;
}

} // namespace

Screens historyScreens()
{
    return {{"history", showHistory, kWebSettlingTime}};
}

} // namespace norvi::dev
