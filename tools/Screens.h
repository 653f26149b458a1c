#pragma once

#include "tools/Stage.h"

namespace norvi::dev {

struct Screen {
    QString name;
    std::function<QQuickWindow&(Stage&)> show;
};

using Screens = std::vector<Screen>;

Screens allScreens();

// One for each file in screens/.
Screens kitScreens();
Screens mainScreens();
Screens welcomeScreens();

} // namespace norvi::dev
