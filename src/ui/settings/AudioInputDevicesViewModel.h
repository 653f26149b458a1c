/*
 * Shows the inputs of an AudioInputManager, which must outlive this object, and hands the user's
 * choice back to it.
 */
#pragma once

#include "ui/settings/DeviceViewModel.h"

namespace norvi {

class AudioInputManager;

class AudioInputDevicesViewModel final : public DeviceViewModel {
public:
    explicit AudioInputDevicesViewModel(AudioInputManager& inputs);

    void refreshDevices() override;

private:
    void showInputs();
    void select(const QString& id);

    AudioInputManager& m_inputs;
};

} // namespace norvi
