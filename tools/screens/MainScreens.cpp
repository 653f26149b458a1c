#include "app/MainContent.h"
#include "tools/Screens.h"

namespace norvi::dev {

Screens mainScreens()
{
    return {
        {"main",
         [](Stage& stage) -> QQuickWindow& {
             return stage.showWindow(
                 "Norvi.Main/MainWindow",
                 {{"viewModel",
                   QVariant::fromValue(&stage.keep<MainContent>(stage.services()).viewModel())}});
         }},
    };
}

} // namespace norvi::dev
