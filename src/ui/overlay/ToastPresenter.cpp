/*
 * Shows a toast panel beside the overlay, fades it in, and fades it out once its time is up.
 * Dismissal moves the panel from the current slot to the fading one, where it lives until the fade
 * timer destroys it. So at most one toast is showing while one other fades.
 */
#include "ui/overlay/ToastPresenter.h"

#include "ui/overlay/OverlayPlacement.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr Motion kAppear{300ms, QEasingCurve::OutQuad};
constexpr Motion kDisappear{250ms, QEasingCurve::InQuad};

QRectF frameBeside(const FloatingOverlayPanel& overlay, const FloatingOverlayPanel& toast, const QRectF& area)
{
    const QRectF bounds = frameBounds(area, toast.shadowMargin());
    QSizeF size = toast.property("preferredSize").toSizeF();
    // A long message is cut to the width of the bounds; the height stays as preferred.
    size.setWidth(std::min(size.width(), bounds.width()));
    return toastFrame(nearestAnchor(overlay.frame(), area), size, bounds);
}

} // namespace

ToastPresenter::ToastPresenter(ViewLoader& views, Clock& clock)
    : m_views(views)
    , m_toastDismissTimer(clock)
    , m_fadeTimer(clock)
{
}

void ToastPresenter::showToast(const QString& message, Duration duration, const FloatingOverlayPanel& overlay)
{
    // Comes before the area is checked, so the old toast goes even when the new one cannot be
    // placed.
    dismissToast();
    const QRectF area = visibleFrameAt(overlay.frame().center());
    if (area.isEmpty())
        return Logger::info("无法计算 Toast 位置");

    m_currentToastWindow = FloatingOverlayPanel::create(m_views, "ToastWindow", {{"message", message}});
    FloatingOverlayPanel& toast = *m_currentToastWindow;
    toast.setShadowed(overlay.isShadowed());
    toast.setFrame(frameBeside(overlay, toast, area));
    // Transparent before it is ordered to the front, so that the fade starts from nothing instead
    // of a flash.
    toast.setAlpha(0);
    toast.orderFront();
    toast.setAlpha(1, kAppear);

    m_toastDismissTimer.start(duration, [this] { dismissToast(); });
    Logger::info("显示 Toast 提示: " + message);
}

void ToastPresenter::followOverlay(const FloatingOverlayPanel& overlay)
{
    const QRectF area = visibleFrameAt(overlay.frame().center());
    if (m_currentToastWindow && !area.isEmpty())
        m_currentToastWindow->setFrame(frameBeside(overlay, *m_currentToastWindow, area));
}

void ToastPresenter::dismissToast()
{
    // Otherwise the timer of a toast dismissed early could go on to dismiss its successor.
    m_toastDismissTimer.stop();
    if (!m_currentToastWindow)
        return;
    // Destroys a toast that is still fading in this slot, which cuts its fade short.
    m_fadingToastWindow = std::move(m_currentToastWindow);
    m_fadingToastWindow->setAlpha(0, kDisappear);
    m_fadeTimer.start(kDisappear.duration, [this] { m_fadingToastWindow.reset(); });
}

} // namespace norvi
