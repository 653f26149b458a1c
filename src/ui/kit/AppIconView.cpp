/*
 * Keeps an icon as either an image or a QIcon, and hands the base class a painting that fits it
 * into the item, centred and with rounded corners.
 */
#include "ui/kit/AppIconView.h"

#include <QPainter>
#include <QPainterPath>

namespace norvi {

namespace {

constexpr qreal kCornerRadius = 4;

} // namespace

AppIconView::AppIconView(QQuickItem* parent)
    : DirectPaintedItem(parent)
{
}

void AppIconView::setIcon(const QVariant& icon)
{
    // One member is filled and the other reset, since the getter and painting() both take the
    // image first: an old image left behind would hide a new QIcon.
    m_image = icon.typeId() == QMetaType::QImage ? icon.value<QImage>() : QImage();
    m_icon = m_image.isNull() ? icon.value<QIcon>() : QIcon();
    update();
}

DirectPaintedItem::Painting AppIconView::painting() const
{
    const QImage image = m_image.isNull() ? m_icon.pixmap(size().toSize()).toImage() : m_image;
    if (image.isNull())
        return {};
    // The proportions are kept: a 64 by 32 image in a 20 by 20 item becomes 20 by 10, and centring
    // leaves 5 above and below. The corners are cut from this rectangle, not from the item.
    QRectF target({}, QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());
    QPainterPath outline;
    outline.addRoundedRect(target, kCornerRadius, kCornerRadius);
    return [image, target, outline](QPainter& painter) {
        painter.setClipPath(outline, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    };
}

} // namespace norvi
