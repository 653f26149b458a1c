#include "hotkeys/HIDEventMonitor.h"

#include "util/Logger.h"

namespace norvi {

namespace {

KeyboardInfo named(KeyboardInfo device)
{
    if (device.name.isEmpty())
        device.name = "Unknown Device";
    return device;
}

} // namespace

HIDEventMonitor::HIDEventMonitor(InputMonitor& input)
    : m_input(input)
{
}

void HIDEventMonitor::start()
{
    if (m_isRunning)
        return;
    if (!m_input.start()) {
        Logger::print("Failed to create HID manager");
        return;
    }
    m_isRunning = true;
    connect(&m_input, &InputMonitor::keyChanged, this, &HIDEventMonitor::keyEvent);
    connect(&m_input, &InputMonitor::keyboardsChanged, this, &HIDEventMonitor::updateDevices);
    updateDevices();
}

void HIDEventMonitor::stop()
{
    m_input.disconnect(this);
    m_isRunning = false;
    m_keyboardDevices.clear();
}

void HIDEventMonitor::updateDevices()
{
    QList<KeyboardInfo> gone = m_keyboardDevices;
    for (const KeyboardInfo& device : scanKeyboards()) {
        if (!gone.removeOne(named(device)))
            deviceAdded(named(device));
    }
    for (const KeyboardInfo& device : std::as_const(gone))
        deviceRemoved(device);
}

void HIDEventMonitor::deviceAdded(const KeyboardInfo& device)
{
    m_keyboardDevices << device;
    Logger::print("Keyboard device added: " + device.name);
}

void HIDEventMonitor::deviceRemoved(const KeyboardInfo& device)
{
    m_keyboardDevices.removeOne(device);
    Logger::print("Keyboard device removed: " + device.name);
}

} // namespace norvi
