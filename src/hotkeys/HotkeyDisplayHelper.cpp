#include "hotkeys/HotkeyDisplayHelper.h"

#include <algorithm>

namespace norvi {

namespace {

/// Once a choice for the general hotkey; now a switch beside it.
constexpr auto kMouseMiddle = "mouse_middle";

struct Label {
    const char* code;
    const char* name;
    const char* keyToPress = nullptr;
};

constexpr std::array kLabels{
    Label{"fn", "Fn", "Super"},
    Label{"fn_shift", "Fn+Shift", "Super+Shift"},
    Label{"ctrl_shift", "Ctrl+Shift"},
    Label{"left_option", "Left Option", "Left Alt"},
    Label{"right_command", "Right Command", "Right Super"},
    Label{"left_control", "Left Control"},
    Label{"right_control", "Right Control"},
    Label{kMouseMiddle, "Mouse Middle"},
};

} // namespace

QString HotkeyDisplayHelper::displayName(const QString& code)
{
    const auto label = std::ranges::find_if(kLabels, [&](const Label& each) { return code == each.code; });
    if (label == kLabels.end())
        return code;
    return label->keyToPress ? QString("%1 (%2)").arg(label->name, label->keyToPress) : label->name;
}

bool HotkeyDisplayHelper::isMouseMiddleTriggerEnabled(const Settings& settings)
{
    return settings.get(kMouseMiddleTrigger) || settings.get(kGeneralHotkey) == kMouseMiddle;
}

QString HotkeyDisplayHelper::startShortcutLabel(const std::optional<QString>& code, const Settings& settings)
{
    const QString keys = displayName(code && *code != kMouseMiddle ? *code : kGeneralHotkey.fallback);
    return isMouseMiddleTriggerEnabled(settings) ? keys + " + " + displayName(kMouseMiddle) : keys;
}

} // namespace norvi
