/*
 * Turns SVG resources and emoji into renderers and icons. A symbol's name is looked up in a table,
 * its SVG text is recoloured by replacing attributes, and the result is drawn at once or handed
 * out as a renderer. Menu symbols and emoji share one blank pixmap format, but an emoji is not
 * drawn until its icon is asked for something.
 */
#include "ui/kit/Symbols.h"

#include "ui/kit/NorviTheme.h"
#include "util/Files.h"
#include "util/Json.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace norvi {

namespace {

constexpr QRect kMenuIcon(0, 0, 16, 16);

Result<QByteArray> iconOf(const QString& symbol)
{
    // Parsed once, at the first lookup, and kept for later ones.
    static const Json table = readFile(":/norvi/icons/symbols.json").and_then(parseJson).value();
    return readFile(":/norvi/icons/" + table.value(symbol.toStdString(), QString()) + ".svg");
}

QByteArray paintAttributes(const char* part, const QColor& color)
{
    // The colour's name carries no alpha, so opacity is a separate attribute: transparent becomes
    // fill="#000000" fill-opacity="0".
    return QString(R"(%1="%2" %1-opacity="%3")").arg(part, color.name()).arg(color.alphaF()).toUtf8();
}

QPixmap blankMenuIcon()
{
    // The pixmap has 32 by 32 pixels, yet painters address it as 16 by 16.
    constexpr int kDensity = 2;
    QPixmap pixmap(kMenuIcon.size() * kDensity);
    pixmap.setDevicePixelRatio(kDensity);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

/// Made when it is first drawn. A menu is made long before it opens, if it ever does, and some pictures take
/// megabytes to draw: an emoji needs the colour font, whose glyphs are large images.
class DeferredIcon final : public QIconEngine {
public:
    explicit DeferredIcon(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    // Copies the picture too if it is already made; otherwise each clone draws its own.
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon multiplies the size by the scale again, so 32 by 32 at scale 2 must be asked for
        // as 16 by 16.
        return icon().pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon& icon()
    {
        // A null icon stands for one not yet made.
        if (m_icon.isNull())
            m_icon = m_make();
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

QIcon drawnEmoji(const QString& emoji)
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

} // namespace

std::shared_ptr<QSvgRenderer> symbolDrawing(const QString& name, const SymbolStyle& style)
{
    Result<QByteArray> svg = iconOf(name);
    if (!svg)
        return nullptr;
    // The order matters: the bare currentColor goes last, since replacing it earlier would keep
    // the stroke pattern from matching and lose the stroke's opacity. The patterns match only this
    // exact spelling in the SVG.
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
    // The painter's scope ends with this statement, so it has let go of the pixmap before the icon
    // is made from it.
    if (QPainter painter(&pixmap); !paintSymbol(painter, kMenuIcon, name, {NorviTheme::gray}))
        return {};
    return pixmap;
}

QIcon emojiImage(const QString& emoji)
{
    // QIcon takes ownership of the engine. The emoji is captured by value, as it is drawn later.
    return QIcon(new DeferredIcon([emoji] { return drawnEmoji(emoji); }));
}

QIcon imageIcon(const QString& name)
{
    QSvgRenderer image(":/norvi/images/" + name + ".svg");
    QIcon icon;
    // Each size is rendered from the vector, so the icon need not scale one bitmap to fit them
    // all.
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
