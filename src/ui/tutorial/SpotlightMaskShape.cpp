/*
 * Covers the item in black but for a rounded hole around the spotlight frame, and repaints when
 * that frame changes.
 */
#include "ui/tutorial/SpotlightMaskShape.h"

#include <QPainter>

namespace norvi {

QPainterPath SpotlightMaskShape::path(const QRectF& bounds, const QRectF& spotlightFrame)
{
    QPainterPath veil; // filled by the odd-even rule
    veil.addRect(bounds);
    // The hole lies inside both shapes, and the odd-even rule leaves doubly enclosed areas
    // unfilled. The margin is added on each side, so the hole is wider than the frame by twice
    // kMargin.
    veil.addRoundedRect(spotlightFrame.adjusted(-kMargin, -kMargin, kMargin, kMargin), kCornerRadius,
                        kCornerRadius);
    return veil;
}

SpotlightMaskShape::SpotlightMaskShape(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SpotlightMaskShape::frameChanged, this, [this] { update(); });
}

void SpotlightMaskShape::paint(QPainter* painter)
{
    painter->fillPath(path(boundingRect(), m_spotlightFrame), Qt::black);
}

} // namespace norvi
