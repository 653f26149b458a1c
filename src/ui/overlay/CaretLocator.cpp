/*
 * Asks for the focus geometry of the frontmost application and falls back to the pointer where
 * that gives nothing usable. `m_lookup` exists while a request is under way and is handed along
 * with it, so `cancel` only has to delete it.
 */
#include "ui/overlay/CaretLocator.h"

#include "config/PermissionManager.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QCursor>
#include <QDebug>

namespace norvi {

namespace {

constexpr auto kLookupLimit = 100ms;
constexpr qreal kCaretGap = 16;
constexpr qreal kPointerGap = 24;
constexpr QSize kWholePage(1400, 500);

std::optional<QRect> usableRect(const FocusGeometry& focus)
{
    // Only the height counts, as a caret may have no width.
    if (focus.caret && focus.caret->height() > 0) {
        Logger::info("[CursorFollow] 成功获取文本光标精确坐标: " + QDebug::toString(*focus.caret));
        return focus.caret;
    }
    const QRect field = focus.element.value_or(QRect());
    // A field that reaches both limits is taken for a whole page, which says little about where
    // the user types. 1600 by 400 is still accepted, 1400 by 500 is not.
    if (field.isEmpty() || (field.width() >= kWholePage.width() && field.height() >= kWholePage.height()))
        return std::nullopt;
    Logger::info("[CursorFollow] 采用输入框控件边界坐标: " + QDebug::toString(field));
    return field;
}

CaretPlace fallbackCursorPosition()
{
    const QPointF pointer = QCursor::pos();
    Logger::info(QString("[CursorFollow] 使用鼠标备选位置: (%1, %2)").arg(pointer.x()).arg(pointer.y()));
    // Both corners are the pointer, so the place has no size of its own.
    return {{pointer, pointer}, kPointerGap};
}

} // namespace

CaretLocator::CaretLocator(Workspace& workspace, Accessibility& accessibility, PermissionManager& permissions)
    : m_workspace(workspace)
    , m_accessibility(accessibility)
    , m_permissions(permissions)
{
}

void CaretLocator::detectCurrentCursorPosition(const std::function<void(CaretPlace)>& done)
{
    // Comes first so that the direct answer below leaves no earlier lookup pending either.
    cancel();
    const bool isTrusted = m_permissions.checkAccessibilityPermission();
    Logger::info("[CursorFollow] 开始光标检测，Accessibility 授权状态: " + boolText(isTrusted));
    if (!isTrusted)
        Logger::info("[CursorFollow] 未授权辅助功能权限，无法获取精确光标");
    const std::optional<RunningApplication> application = m_workspace.frontmostApplication();
    if (!isTrusted || !application)
        return done(fallbackCursorPosition());

    m_lookup = std::make_unique<QObject>();
    m_accessibility.locateFocus(application->processId, kLookupLimit, m_lookup.get(),
                                [this, done](const FocusGeometry& focus) {
                                    // Released before `done`, which may then start a new lookup
                                    // without deleting this object. Deletion waits for the event
                                    // loop because the callback is still running.
                                    m_lookup.release()->deleteLater();
                                    const std::optional<QRect> rect = usableRect(focus);
                                    done(rect ? CaretPlace{*rect, kCaretGap} : fallbackCursorPosition());
                                });
}

} // namespace norvi
