#pragma once

#include <QColor>
#include <QIcon>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace norvi {

struct SymbolStyle {
    QColor color;
    /// Fills the shapes that the strokes enclose.
    QColor fill = Qt::transparent;
    /// On the symbols' grid of 24 by 24.
    qreal strokeWidth = 2;
};

/// The symbol in the style, to be drawn into any bounds; null when "icons/symbols.json" does not list the
/// name.
std::shared_ptr<QSvgRenderer> symbolDrawing(const QString& name, const SymbolStyle& style);
/// False when "icons/symbols.json" does not list the name.
bool paintSymbol(QPainter& painter, const QRectF& bounds, const QString& name, const SymbolStyle& style);

/// A menu icon; null for an unknown symbol.
QIcon symbolIcon(const QString& name);
QIcon emojiImage(const QString& emoji);
/// One of the "images" resources, such as "logo".
QIcon imageIcon(const QString& name);

} // namespace norvi
