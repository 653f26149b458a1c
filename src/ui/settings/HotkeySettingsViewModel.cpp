/*
 * Lets the general and the assistant hotkey be chosen from one list of presets, without the two
 * taking the same one. The choices only mirror what is stored: a pick is written to the settings,
 * whose change signal runs refresh. The recording hotkey is not offered here, but it gives way too
 * when the general one takes its keys.
 */
#include "ui/settings/HotkeySettingsViewModel.h"

#include "hotkeys/HotkeyDisplayHelper.h"
#include "hotkeys/Shortcut.h"

namespace norvi {

namespace {

// The order matters: a displaced hotkey moves to the first entry, or to the second if the first is
// the one just taken.
constexpr std::array kHotkeys{"fn",           "fn_shift",     "ctrl_shift", "left_option", "right_command",
                              "left_control", "right_control"};

Choice::Options hotkeyOptions()
{
    Choice::Options options;
    for (const char* code : kHotkeys)
        options.push_back({code, HotkeyDisplayHelper::displayName(code)});
    return options;
}

QString firstHotkeyOtherThan(const QString& code)
{
    return code == kHotkeys[0] ? kHotkeys[1] : kHotkeys[0];
}

// Text that is no preset is shown as the setting's fallback; the stored text itself is left alone.
QString storedPreset(const Settings& settings, TextSetting hotkey)
{
    const QString code = settings.get(hotkey);
    return Shortcut::presetNumber(code) ? code : hotkey.fallback;
}

} // namespace

HotkeySettingsViewModel::HotkeySettingsViewModel(Settings& settings)
    : m_settings(settings)
    , m_general(hotkeyOptions())
    , m_assistant(hotkeyOptions())
{
    refresh();
    connect(&settings, &Settings::changed, this, &HotkeySettingsViewModel::refresh);
    connect(&m_general, &Choice::chosen, this, &HotkeySettingsViewModel::chooseGeneral);
    connect(&m_assistant, &Choice::chosen, this, &HotkeySettingsViewModel::chooseAssistant);
}

bool HotkeySettingsViewModel::enableMouseMiddleTrigger() const
{
    return HotkeyDisplayHelper::isMouseMiddleTriggerEnabled(m_settings);
}

void HotkeySettingsViewModel::refresh()
{
    m_general.setValue(storedPreset(m_settings, kGeneralHotkey));
    m_assistant.setValue(storedPreset(m_settings, kAssistantHotkey));
    emit changed();
}

// With fn as general and ctrl_shift as assistant, picking ctrl_shift here moves the assistant to
// fn, in effect a swap.
void HotkeySettingsViewModel::chooseGeneral(const QString& code)
{
    if (m_assistant.value() == code)
        m_settings.set(kAssistantHotkey, firstHotkeyOtherThan(code));
    storeGeneral(code);
}

void HotkeySettingsViewModel::chooseAssistant(const QString& code)
{
    // Goes through storeGeneral and not straight to the settings, so that the recording hotkey is
    // checked against the new general one.
    if (m_general.value() == code)
        storeGeneral(firstHotkeyOtherThan(code));
    m_settings.set(kAssistantHotkey, code);
}

void HotkeySettingsViewModel::storeGeneral(const QString& code)
{
    if (m_settings.get(kRecordingHotkey) == code)
        m_settings.set(kRecordingHotkey, firstHotkeyOtherThan(code));
    m_settings.set(kGeneralHotkey, code);
}

} // namespace norvi
