#pragma once

#include "platform/InputMonitor.h"

namespace norvi {

/// Keeps the list of attached keyboards, and tells which one each key came from.
class HIDEventMonitor : public QObject {
    Q_OBJECT

public:
    explicit HIDEventMonitor(InputMonitor& input);

    /// Starting again changes nothing.
    void start();
    void stop();

    /// In the order in which they appeared.
    QList<KeyboardInfo> connectedKeyboards() const { return m_keyboardDevices; }
    /// Asks the desktop now, whether or not the monitor runs.
    QList<KeyboardInfo> scanKeyboards() const { return m_input.keyboards(); }

signals:
    void keyEvent(const norvi::KeyEvent& event);

private:
    void updateDevices();
    void deviceAdded(const KeyboardInfo& device);
    void deviceRemoved(const KeyboardInfo& device);

    InputMonitor& m_input;
    bool m_isRunning = false;
    QList<KeyboardInfo> m_keyboardDevices;
};

} // namespace norvi
