#pragma once

#include "config/Settings.h"
#include "hotkeys/HIDEventMonitor.h"

namespace norvi {

struct KeyboardDevice {
    /// "built_in", or the vendor and product ids: "1234_5678".
    QString id;
    QString name;
    bool isBuiltIn = false;
    bool isActive = true;
    int vendorID = 0;
    int productID = 0;

    bool operator==(const KeyboardDevice&) const = default;
};

/// The keyboards on offer, and the one that the hotkeys listen to. The built-in entry stands for every
/// keyboard, as this desktop cannot tell which one is built in.
class KeyboardManager : public QObject {
    Q_OBJECT

public:
    KeyboardManager(HIDEventMonitor& monitor, Settings& settings);

    /// Empty until the first refresh.
    QList<KeyboardDevice> availableKeyboards() const { return m_availableKeyboards; }
    void refreshKeyboards();

    QString selectedKeyboardID() const { return m_selectedKeyboardID; }
    /// None while the chosen keyboard is not in the list.
    std::optional<KeyboardDevice> selectedKeyboard() const;
    void selectKeyboard(const QString& id);
    void loadSelectedKeyboard();
    bool matchesSelectedKeyboard(int vendorID, int productID) const;

signals:
    void availableKeyboardsChanged();
    void selectedKeyboardIDChanged();

private:
    QList<KeyboardDevice> scanRegistryKeyboards() const;

    HIDEventMonitor& m_monitor;
    Settings& m_settings;
    QList<KeyboardDevice> m_availableKeyboards;
    QString m_selectedKeyboardID;
};

} // namespace norvi
