#include "hotkeys/ShortcutManager.h"

#include "util/Logger.h"

#include <algorithm>

namespace norvi {

namespace {

struct Modifier {
    KeyCode leftKey;
    KeyCode rightKey;
    ShortcutManager::ModifierKey left;
    ShortcutManager::ModifierKey right;
    Qt::KeyboardModifier flag;
};

// Caps Lock is not among them: a lock must never block a hotkey.
constexpr std::array kModifiers{
    Modifier{KeyCode::command, KeyCode::rightCommand, ShortcutManager::leftCommand,
             ShortcutManager::rightCommand, Qt::MetaModifier},
    Modifier{KeyCode::option, KeyCode::rightOption, ShortcutManager::leftOption, ShortcutManager::rightOption,
             Qt::AltModifier},
    Modifier{KeyCode::control, KeyCode::rightControl, ShortcutManager::leftControl,
             ShortcutManager::rightControl, Qt::ControlModifier},
    Modifier{KeyCode::shift, KeyCode::rightShift, ShortcutManager::leftShift, ShortcutManager::rightShift,
             Qt::ShiftModifier},
    Modifier{KeyCode::function, KeyCode::function, ShortcutManager::function, ShortcutManager::function,
             Qt::MetaModifier},
};

bool isModifier(std::optional<KeyCode> key)
{
    return std::ranges::any_of(
        kModifiers, [&](const Modifier& each) { return key == each.leftKey || key == each.rightKey; });
}

/// Calls a copy, as the handler may destroy the shortcut that holds it.
void call(ShortcutManager::Handler handler)
{
    if (handler)
        handler();
}

} // namespace

ShortcutManager::Shortcut::Shortcut(ShortcutManager& manager, ModifierKeys modifiers, Handler keyDown,
                                    Handler keyUp)
    : Shortcut(manager, std::nullopt, modifiers, std::move(keyDown), std::move(keyUp))
{
}

ShortcutManager::Shortcut::Shortcut(ShortcutManager& manager, std::optional<KeyCode> keyCode,
                                    ModifierKeys modifiers, Handler keyDown, Handler keyUp)
    : keyCode(keyCode)
    , modifiers(modifiers)
    , keyDownHandler(std::move(keyDown))
    , keyUpHandler(std::move(keyUp))
    , m_manager(manager)
{
    m_manager.registerShortcut(*this);
}

ShortcutManager::Shortcut::~Shortcut()
{
    m_manager.unregisterShortcut(*this);
}

void ShortcutManager::Shortcut::setPaused(bool paused)
{
    m_isPaused = paused;
    if (paused)
        m_manager.unregisterShortcut(*this);
    else
        m_manager.registerShortcut(*this);
}

ShortcutManager::ShortcutManager(InputMonitor& input, HIDEventMonitor& hidEventMonitor,
                                 const KeyboardManager& keyboards)
    : m_input(input)
    , m_hidEventMonitor(hidEventMonitor)
    , m_keyboards(keyboards)
{
}

Qt::KeyboardModifiers ShortcutManager::platformFlags(ModifierKeys modifiers)
{
    Qt::KeyboardModifiers flags;
    for (const Modifier& modifier : kModifiers) {
        if (modifiers.testAnyFlags(modifier.left | modifier.right))
            flags |= modifier.flag;
    }
    return flags;
}

void ShortcutManager::registerShortcut(Shortcut& shortcut)
{
    if (!std::exchange(m_isMonitoring, true))
        setupEventMonitors();
    if (!m_registeredShortcuts.contains(&shortcut))
        m_registeredShortcuts << &shortcut;
}

void ShortcutManager::unregisterShortcut(Shortcut& shortcut)
{
    shortcut.m_isHeld = false;
    m_registeredShortcuts.removeAll(&shortcut);
}

void ShortcutManager::setupEventMonitors()
{
    connect(&m_hidEventMonitor, &HIDEventMonitor::keyEvent, this, &ShortcutManager::handleKeyEvent);
    connect(&m_input, &InputMonitor::buttonChanged, this, [this](MouseButton, bool isDown) {
        if (isDown)
            interruptHeldShortcuts();
    });
    m_hidEventMonitor.start();
    Logger::print(
        "✅ [ShortcutManager] 双事件监听器已设置：Global Monitor（其他应用）+ Local Monitor（自己应用）");
}

void ShortcutManager::handleKeyEvent(const KeyEvent& event)
{
    if (event.key == KeyCode::capsLock)
        return;

    // Applications see all keyboards as one, so these two steps do too.
    if (isModifier(event.key)) {
        const bool changed = event.isDown ? m_heldModifierKeys.insert(*event.key).second
                                          : m_heldModifierKeys.erase(*event.key) > 0;
        if (!changed)
            return;
    }
    if (event.isDown)
        interruptHeldShortcuts();

    if (!event.key || !m_keyboards.matchesSelectedKeyboard(event.keyboard.vendorID, event.keyboard.productID))
        return;
    if (isModifier(event.key))
        handleFlagsChanged(*event.key);
    else
        handleOrdinaryKey(*event.key, event.isDown);
}

void ShortcutManager::handleFlagsChanged(KeyCode key)
{
    const ModifierKeys held = modifierKeys(key);
    const ModifierKeys released = std::exchange(m_currentModifiers, held) & ~held;

    for (const QPointer<Shortcut>& shortcut : QList(m_registeredShortcuts)) {
        if (!shortcut || shortcut->isPaused() || shortcut->keyCode)
            continue;
        const ModifierKeys mask = shortcut->modifiers;
        if (held && mask == held) {
            shortcut->m_isHeld = true;
            call(shortcut->keyDownHandler);
        } else if (released.testAnyFlags(mask) && (held | released).testFlags(mask)) {
            shortcut->m_isHeld = false;
            call(shortcut->keyUpHandler);
        }
    }
}

void ShortcutManager::handleOrdinaryKey(KeyCode key, bool isDown)
{
    const ModifierKeys held = modifierKeys(key);
    for (const QPointer<Shortcut>& shortcut : QList(m_registeredShortcuts)) {
        if (shortcut && !shortcut->isPaused() && shortcut->keyCode == key && shortcut->modifiers == held)
            call(isDown ? shortcut->keyDownHandler : shortcut->keyUpHandler);
    }
}

void ShortcutManager::interruptHeldShortcuts()
{
    for (const QPointer<Shortcut>& shortcut : QList(m_registeredShortcuts)) {
        if (shortcut && shortcut->m_isHeld)
            call(shortcut->interruptHandler);
    }
}

/// A modifier counts as the right-hand one only in the event of that very key.
ShortcutManager::ModifierKeys ShortcutManager::modifierKeys(KeyCode eventKey) const
{
    ModifierKeys held;
    for (const Modifier& modifier : kModifiers) {
        if (m_heldModifierKeys.contains(modifier.leftKey) || m_heldModifierKeys.contains(modifier.rightKey))
            held |= eventKey == modifier.rightKey ? modifier.right : modifier.left;
    }
    return held;
}

} // namespace norvi
