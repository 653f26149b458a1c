/*
 * Fills the device list from the keyboard manager and hands the user's pick back to it. The
 * manager owns the selection: when it signals a new list or another selected keyboard, the whole
 * list is built again.
 */
#include "ui/settings/KeyboardDevicesViewModel.h"

#include "hotkeys/KeyboardManager.h"

namespace norvi {

KeyboardDevicesViewModel::KeyboardDevicesViewModel(KeyboardManager& keyboards)
    : m_keyboards(keyboards)
{
    showKeyboards();
    // The loop compiles only while both signals have the same signature.
    for (const auto signal :
         {&KeyboardManager::availableKeyboardsChanged, &KeyboardManager::selectedKeyboardIDChanged})
        connect(&keyboards, signal, this, &KeyboardDevicesViewModel::showKeyboards);
    connect(choice(), &Choice::chosen, &keyboards, &KeyboardManager::selectKeyboard);
}

void KeyboardDevicesViewModel::refreshDevices()
{
    // The list is not rebuilt here; that waits for the manager's signals.
    m_keyboards.refreshKeyboards();
}

void KeyboardDevicesViewModel::showKeyboards()
{
    const auto describe = [](const KeyboardDevice& keyboard) -> Device {
        return {.id = keyboard.id,
                .name = keyboard.name,
                .isActive = keyboard.isActive,
                .isBuiltIn = keyboard.isBuiltIn,
                .showsId = !keyboard.isBuiltIn};
    };
    QList<Device> devices;
    for (const KeyboardDevice& keyboard : m_keyboards.availableKeyboards())
        devices.append(describe(keyboard));
    // With nothing selected, a default-made keyboard is described in place of the selection.
    show(devices, describe(m_keyboards.selectedKeyboard().value_or(KeyboardDevice())));
}

} // namespace norvi
