#include "ui/overlay/OverlayPlacement.h"

#include "ui/overlay/WindowStyle.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace norvi {

namespace {

constexpr qreal kMargin = 5;
constexpr int kColumns = 3;

bool isTop(AnchorPoint anchor)
{
    return anchor <= AnchorPoint::topRight;
}

QRectF withinMargin(const QRectF& area)
{
    return area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

qreal centeredLeft(qreal centerX, qreal width, const QRectF& area)
{
    const QRectF bounds = withinMargin(area);
    return std::max(std::min(centerX - width / 2, bounds.right() - width), bounds.left());
}

} // namespace

QRectF visibleFrameAt(QPointF point)
{
    const QScreen* screen = QGuiApplication::screenAt(point.toPoint());
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRectF frameAtAnchor(AnchorPoint anchor, QSizeF size, const QRectF& area)
{
    return resizedFrame(withinMargin(area), anchor, size);
}

QRectF resizedFrame(const QRectF& frame, AnchorPoint anchor, QSizeF size)
{
    const int column = static_cast<int>(anchor) % kColumns;
    const qreal x = frame.left() + (frame.width() - size.width()) * column / (kColumns - 1);
    return {{x, isTop(anchor) ? frame.top() : frame.bottom() - size.height()}, size};
}

AnchorPoint nearestAnchor(const QRectF& frame, const QRectF& area)
{
    if (area.isEmpty())
        return AnchorPoint::bottomCenter;
    const int third = static_cast<int>(kColumns * (frame.center().x() - area.left()) / area.width());
    const int row = frame.center().y() < area.center().y() ? 0 : 1;
    return static_cast<AnchorPoint>(row * kColumns + std::clamp(third, 0, kColumns - 1));
}

CaretPlace placeBeside(const QRectF& target, qreal gap, qreal height, const QRectF& area)
{
    const QRectF bounds = withinMargin(area);
    const qreal above = target.top() - gap - height;
    const qreal top = above < bounds.top() ? target.bottom() + gap : above;
    return {target.center(), std::min(std::max(top, bounds.top()), bounds.bottom() - height)};
}

QRectF frameAtCaret(const CaretPlace& place, QSizeF size, const QRectF& area)
{
    return {{centeredLeft(place.center.x(), size.width(), area), place.top}, size};
}

QRectF toastFrame(AnchorPoint anchor, QSizeF size, const QRectF& area)
{
    const QRectF capsule = frameAtAnchor(anchor, styleOf({WindowSize::large}).size, area);
    const qreal top = isTop(anchor) ? capsule.bottom() + kMargin : capsule.top() - kMargin - size.height();
    return {{centeredLeft(capsule.center().x(), size.width(), area), top}, size};
}

qreal maximumToastWidth(const QRectF& area)
{
    return withinMargin(area).width();
}

} // namespace norvi
