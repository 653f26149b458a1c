#pragma once

#include "platform/InputMonitor.h"

#include <functional>

namespace norvi {

/// The middle mouse button as a hotkey. While it is one, it pastes nothing.
class MouseMiddleTriggerManager : public QObject {
public:
    explicit MouseMiddleTriggerManager(InputMonitor& input);
    ~MouseMiddleTriggerManager() override;

    void start();
    /// When it was monitoring, it also forgets both handlers.
    void stop();
    bool isMonitoring() const { return m_isMonitoring; }

    std::function<void()> mouseDownHandler;
    std::function<void()> mouseUpHandler;

private:
    void handleButton(MouseButton button, bool isDown);

    InputMonitor& m_input;
    bool m_isMonitoring = false;
};

} // namespace norvi
