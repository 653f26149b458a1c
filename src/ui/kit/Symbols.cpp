#include "ui/kit/Symbols.h"

#include "ui/kit/NorviTheme.h"
#include "util/Files.h"
#include "util/Json.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace norvi {

namespace {

constexpr QRect kMenuIcon(0, 0, 16, 16);

Result<QByteArray> iconOf(const QString& symbol)
{
    static const Json table = readFile(":/norvi/icons/symbols.json").and_then(parseJson).value();
    return readFile(":/norvi/icons/" + table.value(symbol.toStdString(), QString()) + ".svg");
}

QByteArray paintAttributes(const char* part, const QColor& color)
{
    return QString(R"(%1="%2" %1-opacity="%3")").arg(part, color.name()).arg(color.alphaF()).toUtf8();
}

QPixmap blankMenuIcon()
{
    constexpr int kDensity = 2;
    QPixmap pixmap(kMenuIcon.size() * kDensity);
    pixmap.setDevicePixelRatio(kDensity);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

std::shared_ptr<QSvgRenderer> symbolDrawing(const QString& name, const SymbolStyle& style)
{
    Result<QByteArray> svg = iconOf(name);
    if (!svg)
        return nullptr;
    svg->replace(R"(fill="none")", paintAttributes("fill", style.fill))
        .replace(R"(stroke="currentColor")", paintAttributes("stroke", style.color))
        .replace(R"(stroke-width="2")", "stroke-width=\"" + QByteArray::number(style.strokeWidth) + '"')
        .replace("currentColor", style.color.name().toUtf8());
    return std::make_shared<QSvgRenderer>(*svg);
}

bool paintSymbol(QPainter& painter, const QRectF& bounds, const QString& name, const SymbolStyle& style)
{
    const std::shared_ptr<QSvgRenderer> drawing = symbolDrawing(name, style);
    if (drawing)
        drawing->render(&painter, bounds);
    return drawing != nullptr;
}

QIcon symbolIcon(const QString& name)
{
    QPixmap pixmap = blankMenuIcon();
    if (QPainter painter(&pixmap); !paintSymbol(painter, kMenuIcon, name, {NorviTheme::gray}))
        return {};
    return pixmap;
}

QIcon emojiImage(const QString& emoji)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);

    QPixmap pixmap = blankMenuIcon();
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(NorviTheme::foreground);
    painter.drawText(kMenuIcon, Qt::AlignCenter | Qt::TextDontClip, emoji);
    painter.end();
    return pixmap;
}

QIcon imageIcon(const QString& name)
{
    QSvgRenderer image(":/norvi/images/" + name + ".svg");
    QIcon icon;
    for (const int size : {16, 22, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        image.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace norvi
