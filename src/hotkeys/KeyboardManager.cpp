#include "hotkeys/KeyboardManager.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kBuiltInId = kSelectedKeyboard.fallback;

constexpr std::array kExcludedNames{"Virtual",    "Simulator", "Remote",          "TeamViewer",
                                    "VNC",        "RDP",       "Parallels",       "VMware",
                                    "VirtualBox", "Karabiner", "BetterTouchTool", "TouchBar"};

QString keyboardId(int vendorID, int productID)
{
    return QString("%1_%2").arg(vendorID).arg(productID);
}

bool isBuiltIn(const KeyboardInfo& keyboard)
{
    return keyboard.vendorID == 0x05AC && keyboard.productID >= 0x0220 && keyboard.productID <= 0x022B;
}

bool isExcluded(const KeyboardInfo& keyboard)
{
    const auto isInName = [&](const char* part) { return keyboard.name.contains(part, Qt::CaseInsensitive); };
    return keyboard.vendorID == 0 || keyboard.vendorID == 0xFFFF
           || std::ranges::any_of(kExcludedNames, isInName);
}

QList<KeyboardDevice> externalKeyboards(const QList<KeyboardInfo>& keyboards)
{
    QList<KeyboardDevice> devices;
    for (const KeyboardInfo& keyboard : keyboards) {
        if (isBuiltIn(keyboard) || isExcluded(keyboard))
            continue;
        devices.append({.id = keyboardId(keyboard.vendorID, keyboard.productID),
                        .name = keyboard.name.isEmpty() ? "未知键盘" : keyboard.name,
                        .vendorID = keyboard.vendorID,
                        .productID = keyboard.productID});
    }
    return devices;
}

} // namespace

KeyboardManager::KeyboardManager(HIDEventMonitor& monitor, Settings& settings)
    : m_monitor(monitor)
    , m_settings(settings)
{
    loadSelectedKeyboard();
}

void KeyboardManager::refreshKeyboards()
{
    m_monitor.start();
    m_availableKeyboards = externalKeyboards(m_monitor.connectedKeyboards());
    if (m_availableKeyboards.isEmpty())
        m_availableKeyboards = scanRegistryKeyboards();
    m_availableKeyboards.prepend({.id = kBuiltInId, .name = "内置键盘", .isBuiltIn = true});
    emit availableKeyboardsChanged();
}

QList<KeyboardDevice> KeyboardManager::scanRegistryKeyboards() const
{
    return externalKeyboards(m_monitor.scanKeyboards());
}

std::optional<KeyboardDevice> KeyboardManager::selectedKeyboard() const
{
    const auto found = std::ranges::find(m_availableKeyboards, m_selectedKeyboardID, &KeyboardDevice::id);
    return found == m_availableKeyboards.end() ? std::nullopt : std::optional(*found);
}

void KeyboardManager::selectKeyboard(const QString& id)
{
    m_settings.set(kSelectedKeyboard, id);
    loadSelectedKeyboard();
}

void KeyboardManager::loadSelectedKeyboard()
{
    m_selectedKeyboardID = m_settings.get(kSelectedKeyboard);
    emit selectedKeyboardIDChanged();
}

bool KeyboardManager::matchesSelectedKeyboard(int vendorID, int productID) const
{
    return m_selectedKeyboardID == kBuiltInId || m_selectedKeyboardID == keyboardId(vendorID, productID);
}

} // namespace norvi
