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

// A screen of 720 by 450, as 1440 by 900 is at a scale of two, with the overlay at its bottom centre.
TEST(TutorialCard, StaysWholeOnASmallScreenAndHidesWhatLiesBehindIt)
{
    applyLook();
    Settings settings;
    FakeClock clock;
    ViewLoader views;
    X11Workspace workspace;
    const QRect overlay(320, 394, 80, 16);
    TutorialMVPManager manager(settings, clock, views,
                               {[&] { return overlay; }, [&] { return workspace.hasCompositor(); }});
    ASSERT_TRUE(waitUntil([&] { return workspace.hasCompositor(); }));

    manager.showTutorial(true);
    QQuickWindow& window = *manager.tutorialWindow();
    window.setGeometry(0, 0, 720, 450);
    ASSERT_TRUE(waitUntil([&] { return window.isExposed() && window.height() == 450; }));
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
    EXPECT_LE(place.bottom(), overlay.top()) << "the card covers the overlay it is about";

    // Within its rounded corners, beside the title, where no text is drawn.
    const QImage picture = window.grabWindow();
    const QPoint inside = place.topLeft().toPoint() + QPoint(20, 60);
    EXPECT_EQ(picture.pixelColor(inside).alpha(), 255);
}

} // namespace
} // namespace norvi
