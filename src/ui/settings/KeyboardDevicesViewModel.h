/*
 * Adapts the keyboard manager to the general device list, whose refresh it overrides; the manager
 * must outlive it.
 */
#pragma once

#include "ui/settings/DeviceViewModel.h"

namespace norvi {

class KeyboardManager;

class KeyboardDevicesViewModel final : public DeviceViewModel {
public:
    explicit KeyboardDevicesViewModel(KeyboardManager& keyboards);

    void refreshDevices() override;

private:
    void showKeyboards();

    KeyboardManager& m_keyboards;
};

} // namespace norvi
