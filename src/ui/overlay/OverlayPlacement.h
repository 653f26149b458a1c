#pragma once

#include "ui/overlay/AnchorPoint.h"

#include <QRectF>

// The overlay's geometry, in Qt's screen coordinates: y grows downwards. An `area` is the part of a screen
// that the desktop's panels leave free.
namespace norvi {

/// Where a dictation that follows the caret keeps its capsule.
struct CaretPlace {
    /// Of the caret, or of the pointer that stands in for it.
    QPointF center;
    qreal top = 0;
};

/// The area of the screen at `point`; failing that of the pointer's screen, then of the primary one.
QRectF visibleFrameAt(QPointF point);

QRectF frameAtAnchor(AnchorPoint anchor, QSizeF size, const QRectF& area);
/// A frame of another size that keeps the edges which `anchor` names.
QRectF resizedFrame(const QRectF& frame, AnchorPoint anchor, QSizeF size);
AnchorPoint nearestAnchor(const QRectF& frame, const QRectF& area);

/// `gap` above the target, or as far below it where there is no room.
CaretPlace placeBeside(const QRectF& target, qreal gap, qreal height, const QRectF& area);
QRectF frameAtCaret(const CaretPlace& place, QSizeF size, const QRectF& area);

/// Next to where a large capsule would sit at `anchor`, towards the middle of the screen.
QRectF toastFrame(AnchorPoint anchor, QSizeF size, const QRectF& area);
qreal maximumToastWidth(const QRectF& area);

} // namespace norvi
