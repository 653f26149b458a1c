/*
 * Paints an image stretched over the whole item, and keeps the item hidden while there is none. A
 * variant that holds no image yields a null one, so it hides the item too.
 */
#include "ui/tutorial/ScreenBackdrop.h"

#include <QPainter>

namespace norvi {

ScreenBackdrop::ScreenBackdrop(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setVisible(false);
    connect(this, &ScreenBackdrop::pictureChanged, this, [this] {
        setVisible(!m_picture.value<QImage>().isNull());
        update();
    });
}

void ScreenBackdrop::paint(QPainter* painter)
{
    painter->drawImage(boundingRect(), m_picture.value<QImage>());
}

} // namespace norvi
