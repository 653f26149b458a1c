#pragma once

#include "ui/overlay/AnchorPoint.h"

#include <QRectF>

// The overlay's geometry, in Qt's screen coordinates: y grows downwards. An `area` is the part of a screen
// that the desktop's panels leave free. Its `bounds` are where a frame may lie, so that the window around
// the frame, shadow included, stays inside the area.
namespace norvi {

/// Where a dictation that follows the caret keeps its capsule: `gap` above the target, or below it.
struct CaretPlace {
    /// The caret, the focused field, or the pointer that stands in for them.
    QRectF target;
    qreal gap = 0;
};

/// The area of the screen at `point`; failing that of the pointer's screen, then of the primary one.
QRectF visibleFrameAt(QPointF point);
/// For frames whose windows reach `shadowMargin` beyond them on each side.
QRectF frameBounds(const QRectF& area, qreal shadowMargin);
/// Moved as little as it takes to lie within `bounds`; one that is larger keeps to their top left.
QRectF keptWithin(const QRectF& frame, const QRectF& bounds);

QRectF frameAtAnchor(AnchorPoint anchor, QSizeF size, const QRectF& bounds);
/// A frame of another size that keeps the edges which `anchor` names.
QRectF resizedFrame(const QRectF& frame, AnchorPoint anchor, QSizeF size);
AnchorPoint nearestAnchor(const QRectF& frame, const QRectF& area);

/// Centred on the target, and above it where there is room.
QRectF frameAtCaret(const CaretPlace& place, QSizeF size, const QRectF& bounds);

/// Next to where a large capsule would sit at `anchor`, towards the middle of the screen.
QRectF toastFrame(AnchorPoint anchor, QSizeF size, const QRectF& bounds);

} // namespace norvi
