#pragma once

#include "hotkeys/KeyboardManager.h"

#include <QPointer>

#include <functional>
#include <set>

namespace norvi {

/// Calls the handlers of the registered shortcuts. It starts to watch with the first of them.
///
/// A modifier-only shortcut is pressed whenever the held modifiers become exactly its own, and released when
/// one of them goes up. So a press can come twice, and a release without a press.
class ShortcutManager : public QObject {
public:
    using Handler = std::function<void()>;
    using KeyCode = norvi::KeyCode;

    enum ModifierKey : quint32 {
        leftCommand = 0x100,
        leftShift = 0x200,
        capsLock = 0x400,
        leftOption = 0x800,
        leftControl = 0x1000,
        function = 0x20000,
        rightShift = 0x40000,
        rightOption = 0x80000,
        rightCommand = 0x100000,
        rightControl = 0x200000,

        command = leftCommand,
        option = leftOption,
        control = leftControl,
        shift = leftShift,
    };
    Q_DECLARE_FLAGS(ModifierKeys, ModifierKey)

    /// Registered while it lives and is not paused.
    class Shortcut : public QObject {
    public:
        Shortcut(ShortcutManager& manager, ModifierKeys modifiers, Handler keyDown, Handler keyUp);
        Shortcut(ShortcutManager& manager, std::optional<KeyCode> keyCode, ModifierKeys modifiers,
                 Handler keyDown, Handler keyUp);
        ~Shortcut() override;

        bool isPaused() const { return m_isPaused; }
        void setPaused(bool paused);

        const std::optional<KeyCode> keyCode;
        const ModifierKeys modifiers;
        Handler keyDownHandler;
        Handler keyUpHandler;
        /// Another key or a mouse button went down while this modifier-only shortcut was held.
        Handler interruptHandler;

    private:
        friend class ShortcutManager;

        ShortcutManager& m_manager;
        bool m_isPaused = false;
        bool m_isHeld = false;
    };

    ShortcutManager(InputMonitor& input, HIDEventMonitor& hidEventMonitor, const KeyboardManager& keyboards);

    /// Without their sides. Qt has no flag for Caps Lock.
    static Qt::KeyboardModifiers platformFlags(ModifierKeys modifiers);

    void registerShortcut(Shortcut& shortcut);
    void unregisterShortcut(Shortcut& shortcut);

private:
    void setupEventMonitors();
    void handleKeyEvent(const KeyEvent& event);
    void handleFlagsChanged(KeyCode key);
    void handleOrdinaryKey(KeyCode key, bool isDown);
    void interruptHeldShortcuts();
    ModifierKeys modifierKeys(KeyCode eventKey) const;

    InputMonitor& m_input;
    HIDEventMonitor& m_hidEventMonitor;
    const KeyboardManager& m_keyboards;
    bool m_isMonitoring = false;
    /// Handlers may change it, so it is walked as a copy.
    QList<QPointer<Shortcut>> m_registeredShortcuts;
    std::set<KeyCode> m_heldModifierKeys;
    ModifierKeys m_currentModifiers;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ShortcutManager::ModifierKeys)

} // namespace norvi
