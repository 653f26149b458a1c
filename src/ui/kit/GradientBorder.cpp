/*
 * Strokes a rounded rectangle with a gradient pen, and repaints whenever one of its properties
 * reports a change.
 */
#include "ui/kit/GradientBorder.h"

#include <QPainter>

namespace norvi {

GradientBorder::GradientBorder(QQuickItem* parent)
    : DirectPaintedItem(parent)
{
    connect(this, &GradientBorder::lookChanged, this, [this] { update(); });
}

DirectPaintedItem::Painting GradientBorder::painting() const
{
    // A pen straddles its path, so the path moves in by half the line. With a width of 2, an item
    // 100 wide has its path from 1 to 99 and its stroke from 0 to 100. The radius shrinks by the
    // same 1, which keeps the outer edge at the radius asked for.
    const qreal inset = m_lineWidth / 2;
    const QRectF outline = boundingRect().adjusted(inset, inset, -inset, -inset);
    QLinearGradient gradient(outline.topLeft(), outline.bottomRight());
    gradient.setStops({{0, m_from}, {1, m_to}});
    return [pen = QPen(gradient, m_lineWidth), outline, radius = m_radius - inset](QPainter& painter) {
        painter.setPen(pen);
        painter.drawRoundedRect(outline, radius, radius);
    };
}

} // namespace norvi
