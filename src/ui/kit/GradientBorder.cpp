#include "ui/kit/GradientBorder.h"

#include <QPainter>

namespace norvi {

GradientBorder::GradientBorder(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientBorder::lookChanged, this, [this] { update(); });
}

void GradientBorder::paint(QPainter* painter)
{
    const qreal inset = m_lineWidth / 2;
    const QRectF outline = boundingRect().adjusted(inset, inset, -inset, -inset);
    QLinearGradient gradient(outline.topLeft(), outline.bottomRight());
    gradient.setStops({{0, m_from}, {1, m_to}});
    painter->setPen(QPen(gradient, m_lineWidth));
    painter->drawRoundedRect(outline, m_radius - inset, m_radius - inset);
}

} // namespace norvi
