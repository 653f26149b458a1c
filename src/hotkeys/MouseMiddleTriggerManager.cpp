#include "hotkeys/MouseMiddleTriggerManager.h"

namespace norvi {

MouseMiddleTriggerManager::MouseMiddleTriggerManager(InputMonitor& input)
    : m_input(input)
{
}

MouseMiddleTriggerManager::~MouseMiddleTriggerManager()
{
    stop();
}

void MouseMiddleTriggerManager::start()
{
    if (std::exchange(m_isMonitoring, true))
        return;
    connect(&m_input, &InputMonitor::buttonChanged, this, &MouseMiddleTriggerManager::handleButton);
    if (m_input.start())
        m_input.setMiddleButtonReserved(true);
}

void MouseMiddleTriggerManager::stop()
{
    if (!std::exchange(m_isMonitoring, false))
        return;
    m_input.disconnect(this);
    m_input.setMiddleButtonReserved(false);
    mouseDownHandler = {};
    mouseUpHandler = {};
}

void MouseMiddleTriggerManager::handleButton(MouseButton button, bool isDown)
{
    // A copy, as the handler may stop the trigger.
    const std::function<void()> handler = isDown ? mouseDownHandler : mouseUpHandler;
    if (button == MouseButton::middle && handler)
        handler();
}

} // namespace norvi
