/*
 * Loads the named SVG anew for each painting and draws it within the item's bounds.
 */
#include "ui/kit/VectorImage.h"

#include <QPainter>
#include <QQmlInfo>
#include <QSvgRenderer>

namespace norvi {

VectorImage::VectorImage(QQuickItem* parent)
    : DirectPaintedItem(parent)
{
    connect(this, &VectorImage::nameChanged, this, [this] { update(); });
}

DirectPaintedItem::Painting VectorImage::painting() const
{
    auto image = std::make_shared<QSvgRenderer>(":/norvi/images/" + m_name + ".svg");
    // An empty name also ends here, with a warning, unlike in SymbolImage.
    if (!image->isValid()) {
        qmlWarning(this) << "no image " << m_name;
        return {};
    }
    image->setAspectRatioMode(Qt::KeepAspectRatio);
    // Owns the renderer and a copy of the bounds, so drawing needs nothing from the item.
    return [image = std::move(image), bounds = boundingRect()](QPainter& painter) {
        image->render(&painter, bounds);
    };
}

} // namespace norvi
