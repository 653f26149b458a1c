#pragma once

#include "hotkeys/Shortcut.h"

#include <QStringList>

namespace norvi {

/// The hotkey services on one input monitor, and what their handlers heard.
struct HotkeyRig {
    explicit HotkeyRig(InputMonitor& input)
        : monitor(input)
        , manager(input, monitor, keyboards)
        , mouse(input)
    {
    }

    std::function<void()> note(const QString& what)
    {
        return [this, what] { heard << what; };
    }

    /// Heard as "+code", "-code" and, when interrupted, "!code".
    void listenTo(const QString& code)
    {
        presets.registerPreset(Shortcut::presetNumber(code).value(), note('+' + code), note('-' + code),
                               note('!' + code));
    }

    void listenToMiddleButton()
    {
        mouse.mouseDownHandler = note("+middle");
        mouse.mouseUpHandler = note("-middle");
        mouse.start();
    }

    QString take() { return std::exchange(heard, {}).join(' '); }

    QStringList heard;
    Settings settings;
    HIDEventMonitor monitor;
    KeyboardManager keyboards{monitor, settings};
    ShortcutManager manager;
    MouseMiddleTriggerManager mouse;
    Shortcut presets{manager, mouse};
};

} // namespace norvi
