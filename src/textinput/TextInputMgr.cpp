#include "textinput/TextInputMgr.h"

#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kByAccessibility = "accessibility";
constexpr auto kByClipboard = "clipboard";
constexpr auto kNotTyped = InsertionResult::kNotTyped;
/// Less than the capture's tail, so that the look has given up before the text comes.
constexpr Duration kLookAheadLimit = 50ms;

constexpr auto kInserted = "使用辅助功能API成功输入文字";
constexpr auto kInsertFailed = "辅助功能API输入失败";
constexpr auto kAllFailed = "所有输入方法都失败了";

QString orUnknown(const QString& text)
{
    return text.isEmpty() ? "未知" : text;
}

QMap<QString, QString> appInfoOf(const std::optional<RunningApplication>& application)
{
    if (!application)
        return {};
    return {{"appName", orUnknown(application->name)},
            {"bundleId", orUnknown(application->id)},
            {"processId", QString::number(application->processId)}};
}

void logRootElement(const RunningApplication& application)
{
    Logger::info(QString("创建根元素 - 应用: %1, 进程ID: %2")
                     .arg(orUnknown(application.name), QString::number(application.processId)));
}

std::nullopt_t noSelection(const QString& reason)
{
    Logger::info("[GetSelectedText] " + reason);
    return std::nullopt;
}

std::optional<QString> selectionOf(const QString& text, const QString& found, const QString& missing)
{
    if (text.isEmpty())
        return noSelection(missing);
    Logger::info(QString("[GetSelectedText] %1: '%2...'").arg(found, firstCharacters(text, 50)));
    return text;
}

} // namespace

TextInputMgr::TextInputMgr(Workspace& workspace, Accessibility& accessibility, Clipboard& clipboard,
                           KeySender& keys, PermissionManager& permissions, const Settings& settings,
                           Clock& clock)
    : m_workspace(workspace)
    , m_accessibility(accessibility)
    , m_clipboard(clipboard)
    , m_permissions(permissions)
    , m_clock(clock)
    , m_clipboardTool(clipboard, keys, workspace, settings, clock)
{
}

void TextInputMgr::inputTextToFocusedField(const QString& text, InsertionDone done)
{
    m_insertions.enqueue({text, std::move(done)});
    if (m_insertions.size() == 1)
        insertNext();
}

/// After a long dictation the field's application, the accessibility bus and the thread that speaks to it
/// have all been idle for as long, and the first answers of each are slow. A look while the text is still
/// being recognised takes that wait out of the text's way.
void TextInputMgr::expectText()
{
    if (!m_permissions.checkAccessibilityPermission())
        return;
    if (const std::optional<RunningApplication> application = m_workspace.frontmostApplication())
        m_accessibility.locateFocus(application->processId, kLookAheadLimit, this, [](FocusGeometry) {});
}

void TextInputMgr::insertNext()
{
    // Asked once: each question is several round trips to the display server.
    Insertion& insertion = m_insertions.head();
    insertion.frontmost = m_workspace.frontmostApplication();
    insertion.askedAt = m_clock.now();
    insertion.appInfo = appInfoOf(insertion.frontmost);
    inputByAccessibility(QString(insertion.text), insertion.frontmost);
}

void TextInputMgr::inputByAccessibility(const QString& text,
                                        const std::optional<RunningApplication>& frontmost)
{
    if (!checkAccessibilityPermissions())
        return inputByClipboard("辅助功能权限未启用");
    const std::optional<RunningApplication> application = logFrontmostApp(frontmost);
    if (!application)
        return inputByClipboard("无法获取前台应用");
    logRootElement(*application);
    m_accessibility.insertText(application->processId, text, this,
                               [this](InsertOutcome outcome) { handleInsertOutcome(outcome); });
}

void TextInputMgr::handleInsertOutcome(InsertOutcome outcome)
{
    switch (outcome) {
    case InsertOutcome::inserted:
        Logger::info("成功输入文字");
        return finishInsertion(kByAccessibility, kInserted);
    case InsertOutcome::valueSet:
        Logger::info("使用kAXValueAttribute成功输入文字");
        return finishInsertion(kByAccessibility, kInserted);
    case InsertOutcome::noApplication: return inputByClipboard("无法获取应用根元素");
    case InsertOutcome::noField: return inputByClipboard("未找到焦点输入框");
    case InsertOutcome::refused: return inputByClipboard(kInsertFailed);
    case InsertOutcome::unanswered:
        // The request is still queued in the application, so pasting as well could type the text twice.
        Logger::info(kInsertFailed);
        return finishInsertion(kNotTyped, kAllFailed);
    }
}

void TextInputMgr::inputByClipboard(const QString& reason)
{
    Logger::info(reason);
    Logger::info("尝试使用剪贴板方式");
    // The paste looks at the application in front no later than the settling pause before its keys, so an
    // answer of that age is as good as a new one.
    const Insertion& insertion = m_insertions.head();
    const bool isFresh = m_clock.now() - insertion.askedAt <= ClipboardTool::kSettlingPause;
    m_clipboardTool.inputText(
        insertion.text,
        [this](bool pasted) {
            if (pasted)
                finishInsertion(kByClipboard, "使用剪贴板方式成功输入文字");
            else
                finishInsertion(kNotTyped, kAllFailed);
        },
        isFresh ? insertion.frontmost : std::nullopt);
}

void TextInputMgr::finishInsertion(const QString& method, const QString& logLine)
{
    Logger::info(logLine);
    // It leaves the queue last, so that a text which its completion asks for waits for its turn.
    if (const Insertion finished = m_insertions.head(); finished.done)
        finished.done({finished.appInfo, method});
    m_insertions.dequeue();
    if (!m_insertions.isEmpty())
        insertNext();
}

void TextInputMgr::getSelectedText(SelectionDone done)
{
    if (!checkAccessibilityPermissions())
        return done(noSelection("Accessibility 权限未授予"));
    const std::optional<RunningApplication> application = getFrontmostApp();
    if (!application)
        return done(noSelection("无法获取焦点应用"));

    logRootElement(*application);
    m_accessibility.readSelection(application->processId, this, [done](const FieldSelection& selection) {
        if (selection.status == FieldSelection::Status::noApplication)
            return done(noSelection("无法获取应用根元素"));
        if (selection.status == FieldSelection::Status::noField)
            return done(noSelection("无法获取焦点输入框"));
        done(selectionOf(selection.text, "成功获取选中文本", "未获取到选中文本"));
    });
}

void TextInputMgr::getSelectedTextBySimulatingCopy(SelectionDone done)
{
    Logger::info("[GetSelectedText] 尝试模拟复制方式获取选中文本");
    m_clipboard.readHighlightedText(this, [done](const QString& text) {
        done(selectionOf(text, "模拟复制成功", "模拟复制失败或无选中文本"));
    });
}

bool TextInputMgr::checkAccessibilityPermissions()
{
    const bool trusted = m_permissions.checkAccessibilityPermission();
    Logger::info("辅助功能权限状态: " + boolText(trusted));
    if (!trusted)
        emit accessibilityPermissionNeeded("需要辅助功能权限",
                                           "请在支持 XInput 2 和 XTest 的 X11 会话中运行本应用。");
    return trusted;
}

std::optional<RunningApplication> TextInputMgr::getFrontmostApp()
{
    return logFrontmostApp(m_workspace.frontmostApplication());
}

std::optional<RunningApplication> TextInputMgr::logFrontmostApp(std::optional<RunningApplication> application)
{
    if (application)
        Logger::info(QString("当前前台应用: %1, 进程ID: %2, Bundle ID: %3")
                         .arg(orUnknown(application->name), QString::number(application->processId),
                              orUnknown(application->id)));
    else
        Logger::info("无法获取前台应用信息");
    return application;
}

} // namespace norvi
