#pragma once

#include "tools/Stage.h"

namespace norvi::dev {

struct Screen {
    QString name;
    std::function<QQuickWindow&(Stage&)> show;
    /// Before a picture is taken: lets data arrive and opening animations end.
    Duration settlingTime = 1500ms;
};

using Screens = std::vector<Screen>;

Screens allScreens();

// One for each file in screens/.
Screens historyScreens();
Screens kitScreens();
Screens mainScreens();
Screens overlayScreens();
Screens settingsScreens();
Screens welcomeScreens();

} // namespace norvi::dev
