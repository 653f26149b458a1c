/*
 * Fills the device picker from the AudioInputManager and passes the user's choice back to it.
 * `select` changes nothing here: the picker follows when the manager's signals run `showInputs`
 * again.
 */
#include "ui/settings/AudioInputDevicesViewModel.h"

#include "audio/AudioInputManager.h"

#include <algorithm>

namespace norvi {

AudioInputDevicesViewModel::AudioInputDevicesViewModel(AudioInputManager& inputs)
    : m_inputs(inputs)
{
    // The signals tell of later changes only, so the present state is shown once by hand.
    showInputs();
    for (const auto signal :
         {&AudioInputManager::availableDevicesChanged, &AudioInputManager::selectedDeviceChanged})
        connect(&inputs, signal, this, &AudioInputDevicesViewModel::showInputs);
    connect(choice(), &Choice::chosen, this, &AudioInputDevicesViewModel::select);
}

void AudioInputDevicesViewModel::refreshDevices()
{
    m_inputs.refreshDeviceListAndSyncSelection();
}

void AudioInputDevicesViewModel::showInputs()
{
    const auto describe = [](const AudioInputDevice& input) -> Device {
        return {input.id, input.name, input.isActive, input.isBuiltIn, input.isDefault};
    };
    QList<Device> devices;
    for (const AudioInputDevice& input : m_inputs.availableDevices())
        devices.append(describe(input));
    // With nothing selected, a default-constructed device stands in for the selection.
    show(devices, describe(m_inputs.selectedDevice().value_or(AudioInputDevice())));
}

void AudioInputDevicesViewModel::select(const QString& id)
{
    const AudioInputManager::Devices& inputs = m_inputs.availableDevices();
    // The id is looked up in the manager's present list, and one that is no longer there is
    // ignored.
    if (const auto input = std::ranges::find(inputs, id, &AudioInputDevice::id); input != inputs.end())
        m_inputs.selectDevice(*input);
}

} // namespace norvi
