#include "ui/kit/SymbolImage.h"

#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QQmlInfo>

namespace norvi {

namespace {

constexpr qreal kEdgePerTextSize = 1.2;

} // namespace

SymbolImage::SymbolImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_color(NorviTheme::systemSettingsPrimaryText)
{
    setAntialiasing(true);
    connect(this, &SymbolImage::lookChanged, this, &SymbolImage::refresh);
    refresh();
}

void SymbolImage::paint(QPainter* painter)
{
    const qreal edge = std::min({width(), height(), implicitWidth()});
    const QRectF bounds((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    const qreal strokeWidth = 1 + m_weight / 450.0;
    if (!m_name.isEmpty() && !paintSymbol(*painter, bounds, m_name, {m_color, m_secondaryColor, strokeWidth}))
        qmlWarning(this) << "unknown symbol " << m_name;
}

void SymbolImage::refresh()
{
    const int edge = qRound(m_size * kEdgePerTextSize);
    setImplicitSize(edge, edge);
    update();
}

} // namespace norvi
