#include "platform/linux/X11Workspace.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/kit/Look.h"
#include "ui/kit/ViewLoader.h"
#include "ui/tutorial/TutorialMVPManager.h"

#include <QQuickItem>

namespace norvi {
namespace {

/// The step card of `window`: the one item that shows the tutorial's steps.
QQuickItem* stepCard(QQuickItem& root)
{
    for (QQuickItem* child : root.childItems()) {
        if (child->metaObject()->indexOfProperty("tutorial") >= 0)
            return child;
        if (QQuickItem* found = stepCard(*child))
            return found;
    }
    return nullptr;
}

/// A screen at a scale of two, with the overlay at its bottom centre.
struct SmallScreen {
    const char* what;
    QSize size;
    /// Whether there is room for the card above the overlay; where there is none, the card stays whole first.
    bool leavesTheOverlay;
};

TEST(TutorialCard, StaysWholeOnASmallScreenAndHidesWhatLiesBehindIt)
{
    applyLook();
    const SmallScreen screens[] = {{"1440x900", {720, 450}, true}, {"1024x640", {512, 320}, false}};
    for (const auto& [what, size, leavesTheOverlay] : screens) {
        SCOPED_TRACE(what);
        Settings settings;
        FakeClock clock;
        ViewLoader views;
        X11Workspace workspace;
        const QRect overlay(size.width() / 2 - 40, size.height() - 56, 80, 16);
        TutorialMVPManager manager(settings, clock, views,
                                   {[&] { return overlay; }, [&] { return workspace.hasCompositor(); }});
        ASSERT_TRUE(waitUntil([&] { return workspace.hasCompositor(); }));

        manager.showTutorial(true);
        QQuickWindow& window = *manager.tutorialWindow();
        window.setGeometry(QRect(QPoint(), size));
        ASSERT_TRUE(waitUntil([&] { return window.isExposed() && window.size() == size; }));
        window.property("tutorial")
            .value<TutorialViewModel*>()
            ->handleNext(); // the tallest step, with its shortcut
        clock.advance(2800ms);
        ASSERT_TRUE(WindowDriver(window).sees("Current Shortcut"));

        QQuickItem* card = stepCard(*window.contentItem());
        ASSERT_TRUE(card);
        QRectF place;
        ASSERT_TRUE(waitUntil([&] {
            window.grabWindow(); // lays out what has only just appeared
            const QRectF now = card->mapRectToScene(card->boundingRect());
            return card->opacity() == 1 && std::exchange(place, now) == now;
        }));
        EXPECT_GE(place.top(), 0);
        EXPECT_LE(place.bottom(), window.height());
        if (leavesTheOverlay)
            EXPECT_LE(place.bottom(), overlay.top()) << "the card covers the overlay it is about";

        // Within its rounded corners, beside the title, where no text is drawn.
        const QImage picture = window.grabWindow();
        const QPoint inside = place.topLeft().toPoint() + QPoint(20, 60);
        EXPECT_EQ(picture.pixelColor(inside).alpha(), 255);
    }
}

} // namespace
} // namespace norvi
