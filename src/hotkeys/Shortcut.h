#pragma once

#include "hotkeys/MouseMiddleTriggerManager.h"
#include "hotkeys/ShortcutManager.h"

#include <memory>
#include <vector>

namespace norvi {

/// The seven modifier-only hotkeys that the user chooses from.
class Shortcut {
public:
    using Handler = ShortcutManager::Handler;

    Shortcut(ShortcutManager& manager, MouseMiddleTriggerManager& mouseMiddleTrigger);

    /// The number of the preset that the settings know by `code`, such as "fn_shift".
    static std::optional<int> presetNumber(const QString& code);

    /// An unknown number registers nothing. `interrupted` is called when another key or a mouse button goes
    /// down while the hotkey is held; the release still follows.
    void registerPreset(int number, Handler pressed = {}, Handler released = {}, Handler interrupted = {});
    /// Also stops the middle-mouse trigger.
    void unregisterAll();

private:
    ShortcutManager& m_manager;
    MouseMiddleTriggerManager& m_mouseMiddleTrigger;
    std::vector<std::unique_ptr<ShortcutManager::Shortcut>> m_shortcuts;
};

} // namespace norvi
