/*
 * Turns a subclass's devices into picker options with coloured marks, and keeps the selected
 * device's details for the properties.
 */
#include "ui/settings/DeviceViewModel.h"

#include "ui/kit/NorviTheme.h"

namespace norvi {

namespace {

QVariantMap mark(const QString& text, const QColor& color)
{
    return {{"text", text}, {"color", color}};
}

} // namespace

void DeviceViewModel::show(const QList<Device>& devices, Device selected)
{
    Choice::Options options;
    for (const Device& device : devices) {
        QVariantList marks;
        if (device.isActive)
            marks.append(mark("●", NorviTheme::green));
        if (device.isBuiltIn)
            marks.append(mark("(Built-in)", NorviTheme::systemSettingsSecondaryText));
        if (device.isDefault)
            marks.append(mark("(Default)", NorviTheme::blue));
        options.push_back({device.id, device.name, marks});
    }
    // Replaced before any signal goes out, so that listeners read the new details.
    m_selected = std::move(selected);
    // Options come before the value, so that the new id is looked up in the new list.
    m_choice.setOptions(options);
    m_choice.setValue(m_selected.id);
    emit changed();
}

} // namespace norvi
