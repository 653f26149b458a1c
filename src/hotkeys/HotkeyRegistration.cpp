#include "hotkeys/HotkeyRegistration.h"

#include "hotkeys/HotkeyDisplayHelper.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr auto kRetiredHotkey = "mouse_middle";

int presetOf(const QString& code, TextSetting setting)
{
    return Shortcut::presetNumber(code).value_or(*Shortcut::presetNumber(setting.fallback));
}

} // namespace

HotkeyRegistration::HotkeyRegistration(Shortcut& shortcuts, MouseMiddleTriggerManager& mouseMiddleTrigger,
                                       Settings& settings)
    : m_shortcuts(shortcuts)
    , m_mouseMiddleTrigger(mouseMiddleTrigger)
    , m_settings(settings)
{
    connect(&settings, &Settings::changed, this, [this](const QString& key) {
        const bool isHotkey =
            key == kGeneralHotkey.key || key == kAssistantHotkey.key || key == kMouseMiddleTrigger.key;
        if (isHotkey && m_followsSettings)
            registerShortcuts();
    });
}

QString HotkeyRegistration::generalHotkey() const
{
    const QString code = m_settings.get(kGeneralHotkey);
    return code == kRetiredHotkey ? kGeneralHotkey.fallback : code;
}

void HotkeyRegistration::registerShortcuts()
{
    Logger::info("开始注册热键...");
    m_followsSettings = false;
    if (m_settings.get(kGeneralHotkey) == kRetiredHotkey) {
        m_settings.set(kMouseMiddleTrigger, true);
        m_settings.set(kGeneralHotkey, generalHotkey());
    }
    m_followsSettings = true;

    m_shortcuts.unregisterAll();
    registerGeneralModeShortcut();
    registerAssistantModeShortcut();
    Logger::info("所有热键注册完成");
}

void HotkeyRegistration::registerGeneralModeShortcut()
{
    const QString code = generalHotkey();
    const int preset = presetOf(code, kGeneralHotkey);
    Logger::info("使用热键类型: " + code);
    Logger::info("开始注册一般模式热键...:" + QString::number(preset));

    const auto pressed = [this, code] { emit generalPressed(code); };
    const auto released = [this, code] { emit generalReleased(code); };
    m_shortcuts.registerPreset(preset, pressed, released, [this] { emit generalInterrupted(); });
    if (HotkeyDisplayHelper::isMouseMiddleTriggerEnabled(m_settings)) {
        m_mouseMiddleTrigger.mouseDownHandler = pressed;
        m_mouseMiddleTrigger.mouseUpHandler = released;
        m_mouseMiddleTrigger.start();
        Logger::info("General mode mouse middle trigger registered");
    }
    Logger::info("一般模式热键注册完成");
}

void HotkeyRegistration::registerAssistantModeShortcut()
{
    const QString code = m_settings.get(kAssistantHotkey);
    const int preset = presetOf(code, kAssistantHotkey);
    Logger::info("开始注册 AI 助手模式热键...");
    Logger::info("使用 AI 助手模式热键类型: " + code);
    Logger::info("开始注册 AI 助手模式热键...: " + QString::number(preset));
    m_shortcuts.registerPreset(
        preset, [this] { emit assistantPressed(); }, [this] { emit assistantReleased(); },
        [this] { emit assistantInterrupted(); });
    Logger::info("AI 助手模式热键注册完成");
}

} // namespace norvi
