#include "tools/Screens.h"

namespace norvi::dev {

Screens kitScreens()
{
    const auto kitPage = [](const QString& popup) {
        return [popup](Stage& stage) -> QQuickWindow& {
            // Shown whole: on a smaller screen, scaled down.
            return stage.showSheet("Norvi.Dev/KitPage", {{"popup", popup}});
        };
    };
    return {
        {"kit", kitPage("")},
        {"kit-alert", kitPage("alert")},
        {"kit-menu", kitPage("menu")},
        {"kit-picker", kitPage("picker")},
    };
}

} // namespace norvi::dev
