#include "app/LanguageMenu.h"

#include "support/Testing.h"

#include <QMenu>

namespace norvi {
namespace {

TEST(LanguageMenu, MarksTheCurrentLanguageAndReportsAChoice)
{
    QMenu menu;
    QString chosen;
    createMenuItems(menu,
                    {{"default", "waveform", "Default", true}, {"ja", "🇯🇵", "日本語"}, {"x", "unknown", "X"}},
                    "ja", [&](const QString& code) { chosen = code; });

    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_FALSE(items[2]->icon().isNull());
    EXPECT_TRUE(items[3]->icon().isNull());

    items[0]->trigger();
    EXPECT_EQ(chosen, "default");
}

} // namespace
} // namespace norvi
