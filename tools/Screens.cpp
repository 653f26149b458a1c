/*
 * Joins the screens of six groups into one list, in the order written here and each group's own.
 */
#include "tools/Screens.h"

namespace norvi::dev {

Screens allScreens()
{
    const std::vector groups{
        historyScreens(), kitScreens(), mainScreens(), overlayScreens(), settingsScreens(), welcomeScreens(),
    };
    Screens all;
    for (const Screens& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace norvi::dev
