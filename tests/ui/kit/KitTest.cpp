/*
 * Checks the shared interface parts by what they draw: colours and sheets by pixels and geometry
 * in real windows, symbols by painting them into images. Views are made either through ViewLoader
 * or from small QML texts compiled in the test. Windows are laid out and drawn asynchronously, so
 * tests wait for exposure or poll before they measure. An engine is declared ahead of the windows
 * made from it, so that it is destroyed after them.
 */
#include "support/ShownView.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ViewLoader.h"
#include "util/Json.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

namespace norvi {
namespace {

TEST(Color, ReadsHexTexts)
{
    // Three digits are doubled, so #0F0 is 0, 255, 0. Eight digits start with alpha: 80FF0000 is
    // red with alpha 128. Blanks around the digits are ignored. Reading stops at a character that
    // is no hex digit, so 12g456 gives 0x12, a blue of 18. Other lengths, the empty text included,
    // give the nearly transparent 1, 1, 0, 1.
    const std::pair<const char*, QColor> cases[] = {
        {"#C8F542", NorviTheme::lime}, {"#0F0", {0, 255, 0}},  {"80FF0000", {255, 0, 0, 128}},
        {" 10b981\n", {16, 185, 129}}, {"12g456", {0, 0, 18}}, {"zzzzzz", {0, 0, 0}},
        {"#12345", {1, 1, 0, 1}},      {"", {1, 1, 0, 1}},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(Color::hex(text), color) << text;
}

/// The most vivid colour of the icon's badge, in a card shown with these properties.
QColor cardIconColor(const QVariantMap& properties)
{
    ShownView card("Norvi.Kit/SettingsCard", properties, {400, 100});
    // Cuts the badge out of the card. Edge pixels are blended with what lies behind them, so the
    // pixel with the highest product of saturation and value stands for the icon's colour.
    const QImage badge = card.window().grabWindow().copy(16, 14, 30, 30);
    QColor vivid;
    for (int y = 0; y < badge.height(); ++y) {
        for (int x = 0; x < badge.width(); ++x) {
            const QColor pixel = badge.pixelColor(x, y);
            if (pixel.hsvSaturation() * pixel.value() > vivid.hsvSaturation() * vivid.value())
                vivid = pixel;
        }
    }
    return vivid;
}

TEST(SettingsCard, DrawsItsIconInTheFirstColourOnlyWhenLayered)
{
    const QVariantList colours{QColor(NorviTheme::blue), QColor(NorviTheme::purple), QColor(NorviTheme::red)};
    // The given colours count only if the icon is layered and there is at least one; otherwise it
    // is lime. Of three colours the first must win.
    const std::tuple<bool, QVariantList, QColor> cases[] = {
        {false, colours, NorviTheme::lime},
        {true, {}, NorviTheme::lime},
        {true, {colours[0]}, NorviTheme::blue},
        {true, colours, NorviTheme::blue},
    };
    for (const auto& [layered, iconColors, expected] : cases) {
        const QColor shown = cardIconColor(
            {{"title", "Card"}, {"icon", "gear"}, {"layeredIcon", layered}, {"iconColors", iconColors}});
        // Hues are compared in degrees and with a margin, as blending can shift the drawn colour a
        // little.
        EXPECT_NEAR(shown.hsvHue(), expected.hsvHue(), 8) << layered << ' ' << iconColors.size();
    }
}

TEST(SettingsCard, ShowsItsSubtitleOnlyWhenItHasOne)
{
    const auto heightOf = [](const QString& subtitle) {
        ShownView card("Norvi.Kit/SettingsCard", {{"title", "Card"}, {"subtitle", subtitle}});
        // Waits until the title can be seen, so the height is read from a card that is up.
        EXPECT_TRUE(WindowDriver(card.window()).sees("Card"));
        return card.window().contentItem()->childItems().front()->implicitHeight();
    };
    EXPECT_LT(heightOf(""), heightOf("Below the title"));
}

/// Every item under `item`, itself included.
void collectItems(QQuickItem* item, QList<QPointer<QQuickItem>>& items)
{
    // A QPointer turns null when its object is deleted, so the list can still be checked after the
    // items are gone.
    items << item;
    for (QQuickItem* child : item->childItems())
        collectItems(child, items);
}

TEST(ViewLoader, NoItemOfAClosedWindowOutlivesTheEngine)
{
    QList<QPointer<QQuickItem>> items;
    {
        // Declared first in the block and so destroyed last, after the component and the window;
        // the list outside the block outlives them all.
        ViewLoader views;
        QQmlComponent component(&views.engine());
        component.setData(
            "import QtQuick; import Norvi.Kit; Window { visible: true; Sheet { visible: true } }", {});
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }));
        collectItems(window->contentItem(), items);
        // The window goes while the engine is alive. Nothing here runs the event loop before the
        // block ends, so an item whose deletion was merely scheduled would still be in the list
        // below.
        window.reset();
    }
    for (const QPointer<QQuickItem>& item : items)
        EXPECT_FALSE(item) << item->metaObject()->className();
}

/// A sheet with content of a size, opened in a window that has a size then, or none yet, and is given
/// another.
struct SheetCase {
    const char* what;
    QSize content;
    // Empty if the sheet is to be made before its window is shown.
    QSize atOpening;
    QSize then;
};

TEST(Sheet, StaysCentredAndWholeWhileItsWindowIsSizedAndResized)
{
    // Two cases end in a window less high than the content, so the sheet has to shrink: 415 in 272
    // needs a scale below 272 / 415, about 0.66.
    const SheetCase cases[] = {
        {"opened before its window was shown", {700, 550}, {}, {800, 600}},
        {"taller than its window", {340, 415}, {496, 272}, {496, 272}},
        {"in a window made smaller", {340, 415}, {800, 600}, {400, 300}},
        {"in a window made larger", {700, 550}, {400, 300}, {1000, 800}},
    };
    for (const auto& [what, content, atOpening, then] : cases) {
        SCOPED_TRACE(what);
        ViewLoader views;
        QQmlComponent windowComponent(&views.engine());
        windowComponent.setData("import QtQuick; Window {}", {});
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(windowComponent.create()));
        ASSERT_TRUE(window) << windowComponent.errorString().toStdString();
        if (!atOpening.isEmpty()) {
            window->resize(atOpening);
            window->show();
            ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }));
        }
        // As a sheet is made for a window from outside it, with no overlay to name.
        QQmlComponent sheetComponent(&views.engine());
        sheetComponent.setData(QString("import QtQuick; import Norvi.Kit; Sheet { visible: true; "
                                       "contentItem: Item { implicitWidth: %1; implicitHeight: %2 } }")
                                   .arg(content.width())
                                   .arg(content.height())
                                   .toUtf8(),
                               {});
        const std::unique_ptr<QObject> sheet(sheetComponent.createWithInitialProperties(
            {{"parent", QVariant::fromValue(window->contentItem())}}));
        ASSERT_TRUE(sheet) << sheetComponent.errorString().toStdString();
        // Matters in the first case; in the others the window is already shown.
        window->show();
        window->resize(then);

        const auto* background = sheet->property("background").value<QQuickItem*>();
        const auto* shown = sheet->property("contentItem").value<QQuickItem*>();
        const QRectF room(QPointF(), then);
        // Kept outside the lambda so that a failure can print the last position measured.
        QRectF drawn;
        // Mapping to the scene includes any scaling, which size() does not. So the content must
        // keep the size it asked for, with nothing squeezed or cut, while the sheet as drawn fits
        // the window and is centred to within a pixel.
        const auto isCentredAndWhole = [&] {
            drawn = background->mapRectToScene(background->boundingRect());
            const QPointF offCentre = drawn.center() - room.center();
            return std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1 && room.contains(drawn)
                   && shown->size() == content
                   && drawn.contains(shown->mapRectToScene(shown->boundingRect()));
        };
        EXPECT_TRUE(waitUntil(isCentredAndWhole))
            << drawn.x() << ',' << drawn.y() << ' ' << drawn.width() << 'x' << drawn.height() << " in "
            << then.width() << 'x' << then.height() << ", the content " << shown->width() << 'x'
            << shown->height();
    }
}

TEST(ViewLoader, MakesAViewThatIsStillCompilingAhead)
{
    ViewLoader views;
    // createWindow() follows at once, so the view may still be compiling and has to be finished on
    // the spot. The title proves that the properties reach such a view too.
    views.preload("Norvi.Kit/SheetWindow");
    const std::unique_ptr<QQuickWindow> window =
        views.createWindow("Norvi.Kit/SheetWindow", {{"title", "Ahead"}});
    EXPECT_EQ(window->title(), "Ahead");
}

/// Whether any pixel of the area has about this hue.
bool shows(const QImage& image, const QRect& area, int hue)
{
    // bottom() and right() are the last pixels inside the area, top + height - 1 and left + width
    // - 1, so the loops include them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Greyish and dark pixels have no dependable hue and are left out. For kGreen, 120,
            // the hues 101 to 139 count.
            if (pixel.hsvSaturation() > 100 && pixel.value() > 60 && std::abs(pixel.hsvHue() - hue) < 20)
                return true;
        }
    }
    return false;
}

bool isBlack(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The value is the largest of the three channels, so a single channel of 1 already
            // makes a pixel not black.
            if (image.pixelColor(x, y).value() > 0)
                return false;
        }
    }
    return true;
}

// A border and a symbol are painted into the window as it is drawn, with no image of their own, so what
// the window shows must follow the items as they move and grow, and leave out what an item clips away.
TEST(DirectPaintedItem, DrawsWhereItsItemIsNow)
{
    constexpr int kRed = 0;
    constexpr int kGreen = 120;
    constexpr int kBlue = 240;
    QQmlEngine engine;
    // This engine is a plain one and not that of a ViewLoader, so the import path of the kit is
    // added here.
    engine.addImportPath("qrc:/qt/qml/");
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
        import Norvi.Kit
        Window {
            width: 160; height: 80; color: "black"; visible: true
            GradientBorder { objectName: "border"; width: 60; height: 60; lineWidth: 4; from: "red"; to: "blue" }
            SymbolImage { objectName: "symbol"; x: 100; y: 20; size: 20; name: "gear"; color: "lime" }
            Item {
                x: 100; y: 50; width: 24; height: 24; clip: true
                SymbolImage { objectName: "clipped"; size: 20; name: "gear"; color: "lime" }
            }
        })",
                      {});
    const std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    QImage shown = window->grabWindow();
    // The gradient runs from red at the top left to blue at the bottom right. The inside, well
    // clear of the line of 4 pixels, must stay as black as the window.
    EXPECT_TRUE(shows(shown, {0, 0, 4, 12}, kRed));
    EXPECT_TRUE(shows(shown, {48, 55, 12, 5}, kBlue));
    EXPECT_TRUE(isBlack(shown, {8, 8, 44, 44}));
    EXPECT_TRUE(shows(shown, {100, 20, 24, 24}, kGreen));
    EXPECT_TRUE(shows(shown, {100, 50, 24, 24}, kGreen));

    window->findChild<QQuickItem*>("border")->setWidth(90);
    window->findChild<QQuickItem*>("symbol")->setX(130);
    window->findChild<QQuickItem*>("clipped")->setY(-40); // wholly outside its clip, above where it was
    shown = window->grabWindow();
    // With a width of 90 the right edge now lies at 84 to 89, and the place of the old one, 52 to
    // 59, must be empty again.
    EXPECT_TRUE(shows(shown, {84, 20, 6, 20}, kBlue));
    EXPECT_TRUE(isBlack(shown, {52, 20, 8, 20}));
    // These columns, 92 to 127, held both symbols. The clipped one now lies at 50 - 40 = 10 from
    // the top, inside the window, so it would show here if its parent's clip were ignored.
    EXPECT_TRUE(isBlack(shown, {92, 0, 36, 80}));
    EXPECT_TRUE(shows(shown, {130, 20, 24, 24}, kGreen));
}

TEST(Symbols, EachOneInTheTableDrawsSomething)
{
    const Json table = parseJson(contentOf(":/norvi/icons/symbols.json")).value();
    QImage blank(24, 24, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);

    for (const auto& entry : table.items()) {
        // Each symbol starts from a fresh transparent copy, so what one has drawn cannot make the
        // next one pass.
        QImage image = blank.copy();
        QPainter painter(&image);
        paintSymbol(painter, image.rect(), QString::fromStdString(entry.key()), {Qt::red});
        EXPECT_NE(image, blank) << entry.key();
    }
}

} // namespace
} // namespace norvi
