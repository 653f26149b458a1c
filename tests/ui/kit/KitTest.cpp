#include "support/Testing.h"
#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"
#include "util/Json.h"

#include <QPainter>

namespace norvi {
namespace {

TEST(Color, ReadsHexTexts)
{
    const std::pair<const char*, QColor> cases[] = {
        {"#C8F542", NorviTheme::lime}, {"#0F0", {0, 255, 0}},  {"80FF0000", {255, 0, 0, 128}},
        {" 10b981\n", {16, 185, 129}}, {"12g456", {0, 0, 18}}, {"zzzzzz", {0, 0, 0}},
        {"#12345", {1, 1, 0, 1}},      {"", {1, 1, 0, 1}},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(Color::hex(text), color) << text;
}

TEST(Symbols, EachOneInTheTableDrawsSomething)
{
    const Json table = parseJson(contentOf(":/norvi/icons/symbols.json")).value();
    QImage blank(24, 24, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);

    for (const auto& entry : table.items()) {
        QImage image = blank.copy();
        QPainter painter(&image);
        paintSymbol(painter, image.rect(), QString::fromStdString(entry.key()), {Qt::red});
        EXPECT_NE(image, blank) << entry.key();
    }
}

} // namespace
} // namespace norvi
