/*
 * Drives the tutorial window with keys, clicks and a clock moved by hand, and checks what is on
 * screen, what the settings keep, what is logged and when the pulse is requested. The manager
 * reads the overlay and the compositor through callbacks into the fixture, so a test changes the
 * scene by changing what those callbacks read. Keys are sent only once the window is active, and
 * the clock is then advanced to bring on the pulse and the card.
 */
#include "platform/linux/X11Workspace.h"
#include "support/Desktop.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/kit/Look.h"
#include "ui/kit/ViewLoader.h"
#include "ui/tutorial/TutorialMVPManager.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>

namespace norvi {
namespace {

struct Tutorial : testing::Test {
    Tutorial() { applyLook(); }

    bool hasKeyboard()
    {
        // The order matters: the window is dereferenced only once the manager says that it is
        // showing.
        return waitUntil([this] { return manager.isShowing() && manager.tutorialWindow()->isActive(); });
    }
    WindowDriver user() { return WindowDriver(*manager.tutorialWindow()); }
    bool shows(const QString& text) { return user().sees(text); }
    bool closes()
    {
        return waitUntil([this] { return !manager.isShowing(); });
    }

    /// The first item beneath `root` that has the property; null when there is none.
    static QQuickItem* itemWith(const char* property, QQuickItem& root)
    {
        for (QQuickItem* child : root.childItems()) {
            if (child->metaObject()->indexOfProperty(property) >= 0)
                return child;
            if (QQuickItem* found = itemWith(property, *child))
                return found;
        }
        return nullptr;
    }

    Settings settings;
    FakeClock clock;
    ViewLoader views;
    QRect overlay{100, 100, 80, 20};
    X11Workspace workspace;
    // Declared after the members it refers to, so it is built after them and destroyed before
    // them.
    TutorialMVPManager manager{
        settings, clock, views, {[this] { return overlay; }, [this] { return workspace.hasCompositor(); }}};
    QSignalSpy pulses{&manager, &TutorialMVPManager::pulseRequested};
};

TEST_F(Tutorial, SpaceAndReturnWalkToTheCelebrationAndItStartsByItselfOnlyOnce)
{
    manager.startTutorialIfNeeded();
    ASSERT_TRUE(hasKeyboard());
    clock.advance(2800ms);
    EXPECT_EQ(pulses.size(), 1);
    ASSERT_TRUE(shows("Floating Window"));
    for (const auto& [key, text] :
         {std::pair("space", "How to Use"), {"Return", "Done"}, {"space", "Awesome!"}}) {
        user().press(key);
        ASSERT_TRUE(shows(text)) << text;
    }
    ASSERT_TRUE(user().click("Get Started") && closes());

    // The opt-out is still false afterwards, so it is not what holds the second start back.
    manager.startTutorialIfNeeded();
    EXPECT_FALSE(manager.isShowing());
    EXPECT_FALSE(settings.get(kTutorialDisabled));
}

TEST_F(Tutorial, AnEarlyEscapeClosesItBeforeThePulse)
{
    manager.showTutorial(true);
    ASSERT_TRUE(hasKeyboard());
    user().press("Escape");
    ASSERT_TRUE(closes());
    // Runs past the 2.8 s by which an undisturbed showing has sent its pulse.
    clock.advance(3s);
    EXPECT_EQ(pulses.size(), 0);
    EXPECT_EQ(settings.get(kTutorialShownCount), 1);
}

TEST_F(Tutorial, AShowingReopenedAtOnceStillSaysWhichOfItsPhasesWereSkipped)
{
    LogCapture log;
    manager.showTutorial(true);
    ASSERT_TRUE(hasKeyboard());
    // One second lies between phases 2 and 3, so the first showing is dismissed with phases 3 to 5
    // still to come.
    clock.advance(1s);
    user().press("Escape");
    ASSERT_TRUE(closes());
    manager.showTutorial(false);
    ASSERT_TRUE(hasKeyboard());
    // Long enough for what is left of the first showing and for the whole of the second, which is
    // why phases 3 to 5 are each logged twice.
    clock.advance(3s);

    const QString text = log.text();
    for (const char* phase : {"Phase 3: Lock-on", "Phase 4: Highlight", "Phase 5: Card appears"}) {
        EXPECT_EQ(text.count(phase + QString(", isDismissed: true")), 1) << phase;
        EXPECT_EQ(text.count(phase + QString(", isDismissed: false")), 1) << phase;
    }
    for (const char* skipped : {"Phase 3 skipped", "Phase 4 skipped", "Phase 5 skipped"})
        EXPECT_EQ(text.count(skipped), 1) << skipped;
    EXPECT_EQ(text.count("Phase 2: Scanning, isDismissed: false"), 2);
    EXPECT_EQ(pulses.size(), 1);
    EXPECT_TRUE(shows("Floating Window"));
}

TEST_F(Tutorial, WithoutAnOverlayNothingIsDimmedAndASpaceBeforeTheCardIsKept)
{
    overlay = {};
    manager.showTutorial(false);
    ASSERT_TRUE(hasKeyboard());
    // Pressed before the clock has moved, so the step changes while the card is still to appear.
    user().press("space");
    const auto* tutorial = manager.tutorialWindow()->property("tutorial").value<TutorialViewModel*>();
    ASSERT_TRUE(waitUntil([&] { return tutorial->currentStep() == TutorialViewModel::Learn; }));
    const QQuickItem* spotlight = itemWith("overlayOpacity", *manager.tutorialWindow()->contentItem());
    ASSERT_TRUE(spotlight);
    clock.advance(2800ms);
    EXPECT_TRUE(shows("How to Use") && shows("Current Shortcut"));
    EXPECT_FALSE(spotlight->isVisible());
    EXPECT_EQ(pulses.size(), 1);
}

TEST_F(Tutorial, DontShowAgainIsRememberedYetAReplayStillWorks)
{
    manager.startTutorialIfNeeded();
    ASSERT_TRUE(hasKeyboard());
    clock.advance(3s);
    ASSERT_TRUE(user().click("Don't show again") && closes());
    // A new Settings object reads the value, so it is not merely held by the fixture's own.
    EXPECT_TRUE(Settings().get(kTutorialDisabled));

    // With the count gone, the opt-out is what must prevent the start.
    settings.remove(kTutorialShownCount);
    manager.startTutorialIfNeeded();
    EXPECT_FALSE(manager.isShowing());
    manager.showTutorial(false);
    clock.advance(3s);
    ASSERT_TRUE(shows("Next"));
    EXPECT_FALSE(user().find("Don't show again"));
}

TEST_F(Tutorial, WithoutACompositorTheDesktopIsStillSeenDimmedAroundTheSpotlight)
{
    EXPECT_TRUE(waitUntil([this] { return workspace.hasCompositor(); }));
    desktop::stop("compositor");
    // Window 0 means the whole screen, so this reads the colour as finally displayed.
    const auto rednessAt = [](int x, int y) {
        return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0).red();
    };
    QQuickWindow beneath;
    beneath.setColor(Qt::red);
    beneath.showMaximized();
    ASSERT_TRUE(waitUntil([&] { return rednessAt(700, 300) == 255; }));

    manager.showTutorial(true);
    // 77 is about 30 percent of the full 255.
    EXPECT_TRUE(waitUntil([&] { return std::abs(rednessAt(700, 300) - 77) < 3; })) << rednessAt(700, 300);
    // The centre of the overlay: 100 + 80 / 2 and 100 + 20 / 2.
    EXPECT_EQ(rednessAt(140, 110), 255);
}

TEST(TutorialSpotlight, IsPlacedRelativeToItsScreen)
{
    // The screen's origin is subtracted: 2000 - 1920 = 80 and 100 - (-200) = 300.
    EXPECT_EQ(frameOnScreen({2000, 100, 80, 20}, {1920, -200, 1280, 720}), QRect(80, 300, 80, 20));
}

} // namespace
} // namespace norvi
