/*
 * Paints the icon held in a QVariant over the whole item, and again whenever the property changes.
 */
#include "ui/kit/IconImage.h"

#include <QIcon>
#include <QPainter>

namespace norvi {

IconImage::IconImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    // Writing a MEMBER property only stores the value and emits its signal; without this
    // connection the old picture would stay.
    connect(this, &IconImage::iconChanged, this, [this] { update(); });
}

void IconImage::paint(QPainter* painter)
{
    const QRect bounds = boundingRect().toRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // QIcon may return a pixmap smaller than asked for; drawing into the bounds stretches it to
    // fill them.
    painter->drawPixmap(bounds, m_icon.value<QIcon>().pixmap(bounds.size()));
}

} // namespace norvi
