#include "ui/kit/AppIconView.h"

#include <QPainter>
#include <QPainterPath>

namespace norvi {

namespace {

constexpr qreal kCornerRadius = 4;

} // namespace

AppIconView::AppIconView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AppIconView::setIcon(const QVariant& icon)
{
    m_image = icon.typeId() == QMetaType::QImage ? icon.value<QImage>() : QImage();
    m_icon = m_image.isNull() ? icon.value<QIcon>() : QIcon();
    update();
}

void AppIconView::paint(QPainter* painter)
{
    const QPixmap pixmap = m_image.isNull() ? m_icon.pixmap(size().toSize()) : QPixmap();
    const QSizeF natural = m_image.isNull() ? QSizeF(pixmap.size()) : QSizeF(m_image.size());
    QRectF target({}, natural.scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());

    QPainterPath outline;
    outline.addRoundedRect(target, kCornerRadius, kCornerRadius);
    painter->setClipPath(outline, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull())
        painter->drawPixmap(target, pixmap, pixmap.rect());
    else
        painter->drawImage(target, m_image);
}

} // namespace norvi
