#include "dictation/AutomaticEnter.h"

#include "api/QASRService.h"
#include "config/PermissionManager.h"
#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kPauseAfterTyping = 800ms;
constexpr auto kRetryPause = 200ms + 200ms; // for the attempt to settle, and before the next
constexpr int kMaxAttempts = 3;
constexpr auto kUnknown = "未知";

void logOutcome(bool pressed)
{
    Logger::info(QString("🔑 模拟按键执行结果: ") + (pressed ? "成功" : "失败"));
}

void logOutcomeOfAttempts(bool pressed)
{
    Logger::info("🔑 simulateEnterKey最终结果: " + boolText(pressed));
    logOutcome(pressed);
}

} // namespace

AutomaticEnter::AutomaticEnter(const Settings& settings, PermissionManager& permissions, KeySender& keys,
                               Workspace& workspace, Clock& clock)
    : m_settings(settings)
    , m_permissions(permissions)
    , m_keys(keys)
    , m_workspace(workspace)
    , m_clock(clock)
{
}

void AutomaticEnter::handleOverOverIfNeeded(const RecognizeAudioFileResponse& response)
{
    const bool isEnabled = m_settings.get(kOverOverEnabled);
    if (!isEnabled || !response.over_over.value_or(false)) {
        Logger::info("🚫 over_over未触发 - 功能启用: " + boolText(isEnabled)
                     + ", over_over值: " + (response.over_over ? boolText(*response.over_over) : "nil"));
        return;
    }

    const QString keyType = m_settings.get(kOverOverKey);
    const ApplicationLabel application = ApplicationLabel::ofFrontmost(m_workspace);
    Logger::info("🎯 over_over触发条件满足 - 功能启用: true, over_over值: true, 按键类型: " + keyType);
    Logger::info("🎯 当前焦点应用: " + application.toString(kUnknown));
    Logger::info("🎯 将在 0.8 秒后模拟按下" + keyType + "键");
    pressAfterPause(application);
}

void AutomaticEnter::pressAfterPause(const ApplicationLabel& typedInto)
{
    m_clock.after(kPauseAfterTyping, this, [this, typedInto] {
        const ApplicationLabel application = ApplicationLabel::ofFrontmost(m_workspace);
        Logger::info("🔑 开始执行模拟按键 - 当前焦点: " + application.toString(kUnknown));
        Logger::info("🔑 焦点是否发生变化: " + boolText(application.id != typedInto.id));
        simulateEnterKey();
    });
}

void AutomaticEnter::simulateEnterKey()
{
    const QString keyType = m_settings.get(kOverOverKey);
    Logger::info("🔑 simulateEnterKey被调用 - 按键类型: " + keyType);
    const bool isTrusted = m_permissions.checkAccessibilityPermission();
    Logger::info("🔑 辅助功能权限状态: " + boolText(isTrusted));
    if (!isTrusted) {
        Logger::error("🔑 模拟按键失败：缺少辅助功能权限");
        return logOutcome(false);
    }
    Logger::info("🔁 开始重试机制模拟按键 - 类型: " + keyType
                 + ", 最大重试次数: " + QString::number(kMaxAttempts));
    simulateKeyPressWithRetry(keyType, 1);
}

void AutomaticEnter::simulateKeyPressWithRetry(const QString& keyType, int attempt)
{
    const QString number = QString::number(attempt);
    Logger::info("🔁 第" + number
                 + "次尝试 - 当前焦点应用: " + ApplicationLabel::ofFrontmost(m_workspace).toString(kUnknown));
    if (simulateKeyPress(keyType)) {
        Logger::info("✅ 模拟按键成功，尝试次数: " + number);
        logOutcomeOfAttempts(true);
    } else if (attempt < kMaxAttempts) {
        Logger::warning("❌ 第" + number + "次模拟按键失败，将在 0.2 秒后重试");
        m_clock.after(kRetryPause, this,
                      [this, keyType, attempt] { simulateKeyPressWithRetry(keyType, attempt + 1); });
    } else {
        Logger::error("❌ 模拟按键最终失败，已尝试 " + number + " 次");
        logOutcomeOfAttempts(false);
    }
}

bool AutomaticEnter::simulateKeyPress(const QString& keyType)
{
    Logger::info("⌨️ simulateKeyPress开始 - 按键类型: " + keyType);
    if (!m_permissions.checkAccessibilityPermission()) {
        Logger::error("⌨️ 模拟按键失败：缺少辅助功能权限");
        return false;
    }
    Logger::info("⌨️ 事件源创建成功，开始执行按键模拟");

    const bool pressed = keyType == "shift_enter"  ? simulateEnterWith(SyntheticKey::shift, "Shift")
                         : keyType == "ctrl_enter" ? simulateEnterWith(SyntheticKey::control, "Ctrl")
                                                   : simulateEnter();
    Logger::info("⌨️ 按键模拟执行完成，结果: " + boolText(pressed)
                 + "，等待0.2秒确保事件被处理");
    return pressed;
}

bool AutomaticEnter::simulateEnter()
{
    Logger::info("⌨️ 执行普通Enter键");
    Logger::info("⏎ 开始模拟普通Enter键");
    if (!m_keys.press(SyntheticKey::enter)) {
        Logger::error("⏎ 模拟回车键失败：无法创建键盘事件 (virtualKey: 0x24)");
        return false;
    }
    m_keys.release(SyntheticKey::enter);
    Logger::info("⏎ 模拟回车键按下完成");
    return true;
}

bool AutomaticEnter::simulateEnterWith(SyntheticKey modifier, const QString& name)
{
    Logger::info("⌨️ 执行" + name + "+Enter组合键");
    if (!m_keys.canSend(SyntheticKey::enter) || !m_keys.pressTogether(modifier, SyntheticKey::enter)) {
        Logger::error("模拟" + name + "+回车键失败：无法创建键盘事件");
        return false;
    }
    Logger::info("模拟" + name + "+回车键按下完成");
    return true;
}

} // namespace norvi
