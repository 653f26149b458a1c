/*
 * Stands in for the keyboard and mouse: a test calls press() and release(), and the matching
 * signal is emitted at once. The fields set what the monitor reports and record whether the middle
 * button is reserved.
 */
#pragma once

#include "platform/InputMonitor.h"

namespace norvi {

class FakeInputMonitor final : public InputMonitor {
public:
    bool isAvailable() override { return available; }
    bool start() override { return available; }
    QList<KeyboardInfo> keyboards() override { return attached; }
    void setMiddleButtonReserved(bool reserved) override { isMiddleButtonReserved = reserved; }

    // Emitted even if start() was not called or available is false.
    void press(KeyCode key, const KeyboardInfo& keyboard = {}) { emit keyChanged({key, true, keyboard}); }
    void release(KeyCode key, const KeyboardInfo& keyboard = {}) { emit keyChanged({key, false, keyboard}); }
    void press(MouseButton button) { emit buttonChanged(button, true); }
    void release(MouseButton button) { emit buttonChanged(button, false); }

    bool available = true;
    bool isMiddleButtonReserved = false;
    QList<KeyboardInfo> attached;
};

} // namespace norvi
