#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "tools/Screens.h"
#include "ui/kit/Look.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>

#include <set>

namespace norvi::dev {

void PrintTo(const Screen& screen, std::ostream* out);

namespace {

/// What a screen's keys do besides Tab. A page stays; a sheet, a menu or the tutorial goes with Escape. The
/// overlay never takes the focus, and a web page moves it inside itself.
enum class Kind { page, closes, takesNoFocus, web };

Kind kindOf(const QString& screen)
{
    static const std::vector<std::pair<QString, Kind>> kinds{
        {"overlay-", Kind::takesNoFocus}, {"history", Kind::web},     {"account-page", Kind::web},
        {"kit-", Kind::closes},           {"sign-in", Kind::closes},  {"journey", Kind::closes},
        {"group-detail", Kind::page},     {"group-", Kind::closes},   {"app-picker", Kind::closes},
        {"tutorial-", Kind::closes},      {"account-", Kind::closes},
    };
    const auto kind =
        std::ranges::find_if(kinds, [&](const auto& entry) { return screen.startsWith(entry.first); });
    return kind == kinds.end() ? Kind::page : kind->second;
}

[[clang::no_sanitize("vptr")]] QString nameOf(QQuickItem& item)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

/// What Tab should reach: the enabled controls that are shown, within the popup on top where there is one.
[[clang::no_sanitize("vptr")]] void collectControls(QQuickItem& item, std::vector<QQuickItem*>& controls)
{
    if (!item.isVisible() || item.opacity() == 0 || !item.isEnabled())
        return;
    if (item.activeFocusOnTab())
        controls.push_back(&item);
    for (QQuickItem* child : item.childItems())
        collectControls(*child, controls);
}

/// The popup on top of the window; null when there is none.
QQuickItem* topPopup(QQuickWindow& window)
{
    QQuickItem* top = nullptr;
    for (QQuickItem* child : window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            for (QQuickItem* popup : child->childItems())
                top = popup->isVisible() ? popup : top;
        }
    }
    return top;
}

std::vector<QQuickItem*> reachableControls(QQuickWindow& window)
{
    QQuickItem* popup = topPopup(window);
    std::vector<QQuickItem*> controls;
    collectControls(popup ? *popup : *window.contentItem(), controls);
    return controls;
}

QString namesOf(const std::vector<QQuickItem*>& items)
{
    QStringList names;
    for (QQuickItem* item : items)
        names.append(nameOf(*item) + " (" + item->metaObject()->className() + ")");
    return names.join(", ");
}

class EveryScreenByKeyboard : public testing::TestWithParam<Screen> {};

TEST_P(EveryScreenByKeyboard, TakesTheFocusLetsTabReachEveryControlAndClosesWithEscape)
{
    applyLook();
    const Kind kind = kindOf(GetParam().name);
    Stage stage;
    QQuickWindow& window = GetParam().show(stage);
    ASSERT_TRUE(waitUntil([&] {
        return window.isExposed() && window.isActive() && window.activeFocusItem();
    })) << "the window has no keyboard focus";
    const WindowDriver user(window);

    if (kind != Kind::web) {
        // Once everything has arrived; a page loads from the sample cloud.
        std::vector<QQuickItem*> controls;
        int unchanged = 0;
        ASSERT_TRUE(waitUntil([&] {
            window.grabWindow();
            unchanged = std::exchange(controls, reachableControls(window)) == controls ? unchanged + 1 : 0;
            return unchanged == 3;
        }));
        // A screen of one control holds the focus there from the start.
        std::set<QQuickItem*> reached{window.activeFocusItem()};
        for (size_t press = 0; controls.size() > 1 && press <= controls.size() + 1; ++press) {
            QQuickItem* before = window.activeFocusItem();
            user.press("Tab");
            ASSERT_TRUE(waitUntil([&] { return window.activeFocusItem() != before; }, 5s))
                << "Tab left the focus on " << nameOf(*before).toStdString();
            reached.insert(window.activeFocusItem());
        }
        std::vector<QQuickItem*> missed;
        std::ranges::copy_if(controls, std::back_inserter(missed),
                             [&](QQuickItem* item) { return !reached.contains(item); });
        EXPECT_TRUE(missed.empty()) << "Tab never reaches " << namesOf(missed).toStdString();
    }

    if (kind == Kind::closes || (kind == Kind::web && GetParam().name.startsWith("account-"))) {
        const QPointer<QQuickWindow> shown = &window;
        const QPointer<QQuickItem> popup = topPopup(window);
        const bool isPopup = popup != nullptr; // which may go once it has closed
        user.press("Escape");
        EXPECT_TRUE(waitUntil([&] {
            return isPopup ? !popup || !popup->isVisible() : !shown || !shown->isVisible();
        })) << "Escape leaves it shown";
    }
}

// Each page at the main window's smallest size: a control that lies partly outside the window is cut off. Its
// pages scroll up and down, so only left and right count.
TEST(TheMainWindow, CutsNoControlOfAnyPageAtItsSmallestSize)
{
    applyLook();
    const Screens screens = allScreens();
    for (const QString page : {"dashboard", "groups", "group-detail", "hotwords", "settings", "live-test"}) {
        Stage stage;
        QQuickWindow& window = std::ranges::find(screens, page, &Screen::name)->show(stage);
        ASSERT_TRUE(waitUntil([&] { return window.isExposed(); }));
        EXPECT_LE(window.minimumSize().width(), 724);
        EXPECT_LE(window.minimumSize().height(), 580);
        window.resize(1, 1);
        ASSERT_TRUE(waitUntil([&] { return window.size() == window.minimumSize(); })) << page.toStdString();
        std::vector<QQuickItem*> cut;
        ASSERT_TRUE(waitUntil(
            [&] {
                window.grabWindow(); // lays out at the new size
                cut.clear();
                for (QQuickItem* control : reachableControls(window)) {
                    const QRectF place = control->mapRectToScene(control->boundingRect());
                    if (place.left() < 0 || place.right() > window.width())
                        cut.push_back(control);
                }
                return cut.empty();
            },
            3s))
            << page.toStdString() << ": " << namesOf(cut).toStdString();
    }
}

Screens screensThatTakeTheFocus()
{
    Screens screens = allScreens();
    std::erase_if(screens, [](const Screen& screen) { return kindOf(screen.name) == Kind::takesNoFocus; });
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Dev, EveryScreenByKeyboard, testing::ValuesIn(screensThatTakeTheFocus()),
                         [](const auto& test) {
                             return QString(test.param.name).replace('-', '_').toStdString();
                         });

} // namespace

} // namespace norvi::dev
