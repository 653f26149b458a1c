#pragma once

#include "config/Settings.h"

namespace norvi {

/// The labels of the hotkey codes that the settings hold.
class HotkeyDisplayHelper {
public:
    /// Where the key has another name on this desktop, that follows: "Fn+Shift (Super+Shift)".
    /// An unknown code is its own label.
    static QString displayName(const QString& code);
    static bool isMouseMiddleTriggerEnabled(const Settings& settings);
    /// The label of the general hotkey, with the middle button when that triggers it too.
    static QString startShortcutLabel(const std::optional<QString>& code, const Settings& settings);
};

} // namespace norvi
