/*
 * Computes where the overlay and its toast lie. `visibleFrameAt` asks the desktop for an area,
 * `frameBounds` shrinks it to bounds, and the other functions place a frame of a given size by
 * anchor or by caret. Apart from `visibleFrameAt`, the results depend on the arguments and
 * constants alone.
 */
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
    // Relies on the top row's values coming first, as `nearestAnchor` does when it builds an
    // anchor from row * 3 + column.
    return anchor <= AnchorPoint::topRight;
}

qreal keptBetween(qreal start, qreal length, qreal low, qreal high)
{
    // The low limit is applied last and so wins when the length exceeds the room: between 0 and
    // 100, a length of 120 starts at 0, not at -20.
    return std::max(std::min(start, high - length), low);
}

QRectF centredAbove(QPointF point, QSizeF size)
{
    return {{point.x() - size.width() / 2, point.y() - size.height()}, size};
}

} // namespace

QRectF visibleFrameAt(QPointF point)
{
    const QScreen* screen = QGuiApplication::screenAt(point.toPoint());
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An empty rectangle when there is no screen at all, so callers test for that.
    return screen ? screen->availableGeometry() : QRect();
}

QRectF frameBounds(const QRectF& area, qreal shadowMargin)
{
    // The larger of the two, not their sum: a shadow of 12 gives 12, one of 2 gives 5.
    const qreal margin = std::max(kMargin, shadowMargin);
    return area.adjusted(margin, margin, -margin, -margin);
}

QRectF keptWithin(const QRectF& frame, const QRectF& bounds)
{
    const qreal left = keptBetween(frame.left(), frame.width(), bounds.left(), bounds.right());
    const qreal top = keptBetween(frame.top(), frame.height(), bounds.top(), bounds.bottom());
    return {{left, top}, frame.size()};
}

QRectF frameAtAnchor(AnchorPoint anchor, QSizeF size, const QRectF& bounds)
{
    return resizedFrame(bounds, anchor, size);
}

QRectF resizedFrame(const QRectF& frame, AnchorPoint anchor, QSizeF size)
{
    const int column = static_cast<int>(anchor) % kColumns;
    // Shares out the spare width by column: going from 100 wide to 40, the left edge moves by 0,
    // 30 or 60, which keeps the left edge, the centre or the right edge in place.
    const qreal x = frame.left() + (frame.width() - size.width()) * column / (kColumns - 1);
    return {{x, isTop(anchor) ? frame.top() : frame.bottom() - size.height()}, size};
}

AnchorPoint nearestAnchor(const QRectF& frame, const QRectF& area)
{
    // An area without width would make the division below meaningless.
    if (area.isEmpty())
        return AnchorPoint::bottomCenter;
    const int third = static_cast<int>(kColumns * (frame.center().x() - area.left()) / area.width());
    const int row = frame.center().y() < area.center().y() ? 0 : 1;
    // A centre on or past the area's edge would fall outside the three columns, hence the clamp.
    // In an area from 0 to 900, a centre at x 700 in the lower half gives third 2, row 1 and so
    // value 5.
    return static_cast<AnchorPoint>(row * kColumns + std::clamp(third, 0, kColumns - 1));
}

QRectF frameAtCaret(const CaretPlace& place, QSizeF size, const QRectF& bounds)
{
    const QRectF& target = place.target;
    QRectF frame = centredAbove({target.center().x(), target.top() - place.gap}, size);
    if (frame.top() < bounds.top())
        frame.moveTop(target.bottom() + place.gap);
    return keptWithin(frame, bounds);
}

QRectF toastFrame(AnchorPoint anchor, QSizeF size, const QRectF& bounds)
{
    // Measured from a large capsule whatever size the overlay has now, so a resize alone does not
    // shift the toast.
    const QRectF capsule = frameAtAnchor(anchor, styleOf({WindowSize::large}).size, bounds);
    QRectF frame = centredAbove({capsule.center().x(), capsule.top() - kMargin}, size);
    if (isTop(anchor))
        frame.moveTop(capsule.bottom() + kMargin);
    return keptWithin(frame, bounds);
}

} // namespace norvi
