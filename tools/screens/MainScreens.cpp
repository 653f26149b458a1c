#include "tools/Screens.h"

namespace norvi::dev {

Screens mainScreens()
{
    return {
        {"main", [](Stage& stage) -> QQuickWindow& { return stage.showWindow("Norvi.Main/MainWindow"); }},
    };
}

} // namespace norvi::dev
