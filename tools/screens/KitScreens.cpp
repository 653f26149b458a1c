#include "tools/Screens.h"

namespace norvi::dev {

Screens kitScreens()
{
    const auto kitPage = [](const QString& popup) {
        return [popup](Stage& stage) -> QQuickWindow& {
            return stage.showItem("Norvi.Dev/KitPage", {{"popup", popup}}, {860, 860});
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
