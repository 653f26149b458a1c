#include "hotkeys/Shortcut.h"

#include "util/Logger.h"

#include <algorithm>

namespace norvi {

namespace {

struct Preset {
    const char* code;
    ShortcutManager::ModifierKeys mask;
    const char* printedName;
};

/// A preset's number is its place here.
constexpr std::array kPresets{
    Preset{"fn_shift", ShortcutManager::function | ShortcutManager::leftShift, "Fn+Shift"},
    Preset{"ctrl_shift", ShortcutManager::leftControl | ShortcutManager::leftShift, "ctrl+Shift"},
    Preset{"fn", ShortcutManager::function, "fn"},
    Preset{"left_option", ShortcutManager::leftOption, "left option"},
    Preset{"right_command", ShortcutManager::rightCommand, "right command"},
    Preset{"left_control", ShortcutManager::leftControl, "left control"},
    Preset{"right_control", ShortcutManager::rightControl, "right control"},
};

Shortcut::Handler orPrint(Shortcut::Handler handler, const QString& line)
{
    return handler ? std::move(handler) : [line] { Logger::print(line); };
}

} // namespace

Shortcut::Shortcut(ShortcutManager& manager, MouseMiddleTriggerManager& mouseMiddleTrigger)
    : m_manager(manager)
    , m_mouseMiddleTrigger(mouseMiddleTrigger)
{
}

std::optional<int> Shortcut::presetNumber(const QString& code)
{
    const auto preset = std::ranges::find_if(kPresets, [&](const Preset& each) { return code == each.code; });
    return preset == kPresets.end() ? std::nullopt
                                    : std::optional(static_cast<int>(preset - kPresets.begin()));
}

void Shortcut::registerPreset(int number, Handler pressed, Handler released, Handler interrupted)
{
    if (number < 0 || number >= std::ssize(kPresets))
        return;
    const Preset& preset = kPresets.at(number);
    const QString name = preset.printedName;
    m_shortcuts.push_back(std::make_unique<ShortcutManager::Shortcut>(
        m_manager, preset.mask, orPrint(std::move(pressed), name + " 按下"),
        orPrint(std::move(released), name + " 抬起")));
    m_shortcuts.back()->interruptHandler = std::move(interrupted);
}

void Shortcut::unregisterAll()
{
    m_mouseMiddleTrigger.stop();
    m_shortcuts.clear();
}

} // namespace norvi
