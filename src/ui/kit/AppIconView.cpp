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
    m_icon = icon.value<QIcon>();
    update();
}

void AppIconView::paint(QPainter* painter)
{
    const QPixmap pixmap = m_icon.pixmap(size().toSize());
    QRectF target({}, QSizeF(pixmap.size()).scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());

    QPainterPath outline;
    outline.addRoundedRect(target, kCornerRadius, kCornerRadius);
    painter->setClipPath(outline, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, pixmap, pixmap.rect());
}

} // namespace norvi
