/*
 * Draws a named symbol centred in the item, repainting and resizing whenever a property changes
 * the look.
 */
#include "ui/kit/SymbolImage.h"

#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QQmlInfo>
#include <QSvgRenderer>

namespace norvi {

namespace {

constexpr qreal kEdgePerTextSize = 1.2;

} // namespace

SymbolImage::SymbolImage(QQuickItem* parent)
    : DirectPaintedItem(parent)
    , m_color(NorviTheme::systemSettingsPrimaryText)
{
    connect(this, &SymbolImage::lookChanged, this, &SymbolImage::refresh);
    refresh();
}

DirectPaintedItem::Painting SymbolImage::painting() const
{
    if (m_name.isEmpty())
        return {};
    // The stroke grows with the font weight: 450 gives 2, and DemiBold, 600, about 2.33.
    const qreal strokeWidth = 1 + m_weight / 450.0;
    std::shared_ptr<QSvgRenderer> drawing = symbolDrawing(m_name, {m_color, m_secondaryColor, strokeWidth});
    if (!drawing) {
        qmlWarning(this) << "unknown symbol " << m_name;
        return {};
    }
    // The implicit width caps the edge, so a larger item gets margins, not a larger symbol.
    const qreal edge = std::min({width(), height(), implicitWidth()});
    const QRectF bounds((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    return [drawing = std::move(drawing), bounds](QPainter& painter) { drawing->render(&painter, bounds); };
}

void SymbolImage::refresh()
{
    // The default size of 13 gives 15.6, rounded to 16.
    const int edge = qRound(m_size * kEdgePerTextSize);
    setImplicitSize(edge, edge);
    update();
}

} // namespace norvi
