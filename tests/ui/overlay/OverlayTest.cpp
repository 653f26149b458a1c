/*
 * Checks where the dictation capsule and its toasts stand, how they change size and hide, and how
 * they follow a changing desktop. Placement comes first as plain arithmetic on rectangles; after
 * that a fixture drives one controller over fakes for time, workspace, accessibility, sound and
 * input. Timed steps happen when the fake clock is advanced, while what the X server or the event
 * loop delivers is awaited with waitUntil. The later tests read the window back from the X server,
 * so they need a display, xwininfo and xdotool.
 */
#include "config/PermissionManager.h"
#include "support/Desktop.h"
#include "support/FakeAccessibility.h"
#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/FakeWorkspace.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "ui/kit/ViewLoader.h"
#include "ui/overlay/FloatingWindowController.h"
#include "util/Product.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace norvi {
namespace {

constexpr QRectF kArea(0, 0, 1440, 875);

/// Once the window has stopped moving.
testing::AssertionResult isInsideTheWorkArea(const FloatingOverlayPanel& window)
{
    // frame() is where the window stands now and targetFrame() where it is heading; measuring
    // before they meet would judge a point on the way.
    if (!waitUntil([&] { return window.frame() == window.targetFrame(); }))
        return testing::AssertionFailure() << "it never stops moving";
    const QRectF area = visibleFrameAt(window.frame().center());
    // geometry() takes in the shadow's margin, which frame() leaves out, so a shadow that sticks
    // out fails too.
    if (area.contains(QRectF(window.geometry())))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << QDebug::toString(window.geometry()).toStdString()
                                       << " reaches out of " << QDebug::toString(area).toStdString();
}

/// What the X server has of the capsule's window, shadow included.
QRect capsuleOnScreen()
{
    return desktop::windowFrame(desktop::findWindow("Norvi Overlay"));
}

// With a margin of 16 the bounds run from 16 to 1424 across and from 16 to 859 down; the numbers
// below follow from these.
TEST(OverlayPlacement, KeepsCapsulesAndToastsWithTheirShadowsInsideTheArea)
{
    // Without a shadow 5 units stay free at each edge. A margin of 16 replaces them and is not
    // added to them, or the inset would be 21.
    EXPECT_EQ(frameBounds(kArea, 0), kArea.adjusted(5, 5, -5, -5));
    const QRectF bounds = frameBounds(kArea, 16);
    EXPECT_EQ(bounds, kArea.adjusted(16, 16, -16, -16));

    EXPECT_EQ(frameAtAnchor(AnchorPoint::topRight, {30, 6}, bounds), QRectF(1394, 16, 30, 6));
    // A toast stays 37 away from the edge where its anchor lies: 859 - 37 - 32 = 790 at the
    // bottom, 16 + 37 = 53 at the top.
    EXPECT_EQ(toastFrame(AnchorPoint::bottomCenter, {200, 32}, bounds), QRectF(620, 790, 200, 32));
    EXPECT_EQ(toastFrame(AnchorPoint::topLeft, {400, 32}, bounds), QRectF(16, 53, 400, 32));
    EXPECT_EQ(toastFrame(AnchorPoint::topRight, {400, 32}, bounds).right(), 1424);
    // Above the caret; below it where there is no room above; never beyond the bounds.
    EXPECT_EQ(frameAtCaret({{700, 400, 0, 20}, 16}, {216, 32}, bounds), QRectF(592, 352, 216, 32));
    // Above the caret it would start at 40 - 16 - 32 = -8, beyond the top bound, so it goes below:
    // 40 + 20 + 16 = 76.
    EXPECT_EQ(frameAtCaret({{700, 40, 0, 20}, 16}, {216, 32}, bounds), QRectF(592, 76, 216, 32));
    // Centred on the caret it would span 1322 to 1538, so it is pushed left to 1424 - 216 = 1208.
    EXPECT_EQ(frameAtCaret({{1430, 870, 0, 5}, 16}, {216, 32}, bounds), QRectF(1208, 822, 216, 32));
    EXPECT_EQ(keptWithin({1400, 860, 36, 8}, bounds), QRectF(1388, 851, 36, 8));
    EXPECT_EQ(nearestAnchor(kArea, kArea), AnchorPoint::bottomCenter);
}

// The clock sets the pace: 6 of the 20 characters are out after 40 ms and all of them by 240 ms. A
// shorter text shows without any time passing.
TEST(LiveText, IsTypedOutAndDropsRetractedWords)
{
    FakeClock clock;
    LiveRecordingViewModel live(clock);
    live.updateText("good morning to you!");
    clock.advance(40ms);
    EXPECT_EQ(live.displayedText(), "good m");
    clock.advance(200ms);
    EXPECT_EQ(live.displayedText(), "good morning to you!");
    live.updateText("good");
    EXPECT_EQ(live.displayedText(), "good");
}

// Members are built from top to bottom and are given the ones above them, so the controller stands
// last and is destroyed first. Moving it up would hand it objects that are not built yet.
struct Overlay : testing::Test {
    FakeClock clock;
    Settings settings;
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakeSoundServerProbe sound;
    FakeInputMonitor input;
    FakeKeySender keys;
    PermissionManager permissions{settings, clock, sound, input, keys};
    ViewLoader views;
    FloatingWindowController overlay{views, settings, workspace, accessibility, permissions, clock};
};

TEST_F(Overlay, CollapsesAfterADictationUnlessAnotherStarts)
{
    overlay.startLiveRecording();
    overlay.updateLiveText("hello");
    EXPECT_EQ(overlay.currentSize().width, 216);
    overlay.finishRecognizing();
    clock.advance(300ms);
    overlay.startLiveRecording();
    // A collapse left pending by the first dictation would fire within this second and give the
    // small size in place of the listening width of 86.
    clock.advance(1s);
    EXPECT_EQ(overlay.currentSize().width, 86);
    overlay.finishRecognizing();
    clock.advance(350ms);
    EXPECT_EQ(overlay.currentSize().kind, WindowSize::small);
}

// While it follows the caret, the idle capsule is hidden and a dictation brings it out. Back at a
// fixed position it shows even when idle, 30 by 6 and without the live view of the dictation
// before.
TEST_F(Overlay, IsHiddenWhileIdleAtTheCaretAndComesBackInItsIdleLook)
{
    overlay.showWindow();
    settings.set(kOverlayFollowsCursor, true);
    clock.advance(5s);
    EXPECT_FALSE(overlay.window().isVisible());
    overlay.startLiveRecording();
    ASSERT_TRUE(waitUntil([this] { return overlay.window().isVisible(); }));

    overlay.resetToInitialState();
    settings.set(kOverlayFollowsCursor, false);
    clock.advance(1s);
    EXPECT_TRUE(overlay.window().isVisible());
    EXPECT_EQ(overlay.window().frame().size(), QSizeF(30, 6));
    EXPECT_EQ(overlay.contentView().liveRecordingView(), nullptr);
}

TEST_F(Overlay, RefusesADictationDuringALongRecording)
{
    overlay.enterLongRecordingMode();
    // This start must be refused; the same call succeeds below, once the long recording is left.
    overlay.startLiveRecording();
    overlay.contentView().updateLongRecordingTime(false, 65.9);
    ASSERT_NE(overlay.contentView().longRecordingView(), nullptr);
    // Seconds are cut, not rounded: 65.9 gives 1 minute and 5 seconds.
    EXPECT_EQ(overlay.contentView().longRecordingView()->timeText(), "01:05");
    overlay.exitLongRecordingMode();
    overlay.startLiveRecording();
    EXPECT_NE(overlay.contentView().liveRecordingView(), nullptr);
}

// The caret's centre is 300 + 2 / 2 = 301. Half of 86 to its left is 258 and half of 216 is 193,
// so the capsule grows evenly to both sides, and its bottom stays at 184, 16 above the caret.
TEST_F(Overlay, StaysCentredAboveTheCaretAsItGrows)
{
    settings.set(kOverlayFollowsCursor, true);
    accessibility.geometry.caret = QRect(300, 200, 2, 20);
    overlay.startLiveRecording();
    EXPECT_EQ(overlay.window().targetFrame(), QRectF(258, 152, 86, 32));
    overlay.updateLiveText("hello");
    EXPECT_EQ(overlay.window().targetFrame(), QRectF(193, 152, 216, 32));
}

TEST_F(Overlay, ComesBackToTheFrontAndToItsAnchor)
{
    overlay.showWindow();
    overlay.window().hide();
    // Norvi's own activation leaves the capsule hidden; that of another application brings it
    // back.
    workspace.activate({kApplicationId, kProductName, 1});
    EXPECT_FALSE(overlay.window().isVisible());
    workspace.activate({"org.example.Editor", "Editor", 2});
    EXPECT_TRUE(overlay.window().isVisible());

    clock.advance(1s);
    // No application is activated this time: the passing of time alone brings the window back.
    overlay.window().hide();
    clock.advance(1s);
    EXPECT_TRUE(overlay.window().isVisible());

    // A stored position that names no anchor is overwritten with bottom_center once the virtual
    // desktop changes.
    settings.set(kOverlayPosition, "nowhere");
    emit workspace.virtualDesktopChanged();
    EXPECT_EQ(settings.get(kOverlayPosition), "bottom_center");
}

TEST_F(Overlay, PulsesAndTogglesWithoutLosingItsPlace)
{
    overlay.setAnchor(AnchorPoint::bottomRight);
    const QRectF resting = overlay.window().frame();
    overlay.playPulseAnimation();
    EXPECT_EQ(overlay.window().targetFrame().width(), 36);
    clock.advance(400ms);
    EXPECT_EQ(overlay.window().targetFrame(), resting);

    overlay.toggleOverlaySize();
    EXPECT_EQ(overlay.window().targetFrame().size(), QSizeF(216, 32));
    // The corner at the anchor stays put, so the capsule grows to the left and upwards.
    EXPECT_EQ(overlay.window().targetFrame().bottomRight(), resting.bottomRight());
    overlay.toggleOverlaySize();
    EXPECT_EQ(overlay.window().targetFrame(), resting);
}

TEST_F(Overlay, KeepsItsWindowsWithTheirShadowsInsideTheWorkAreaInEveryStateAndAtEveryAnchor)
{
    // The order counts, as each state is entered from the one before. Live text needs the
    // dictation started above it, the toggle flips whatever size it finds and so begins with a
    // reset, and long recording comes last because it refuses dictations until it is left.
    const std::vector<std::pair<std::string, std::function<void()>>> states{
        {"idle", [this] { overlay.resetToInitialState(); }},
        {"pulsing", [this] { overlay.playPulseAnimation(); }},
        {"listening", [this] { overlay.startLiveRecording(); }},
        {"live", [this] { overlay.updateLiveText("good morning to you"); }},
        {"recording", [this] { overlay.startRecording(); }},
        {"recognizing", [this] { overlay.startRecognizing(); }},
        {"toggled",
         [this] {
             overlay.resetToInitialState();
             overlay.toggleOverlaySize();
         }},
        {"long recording", [this] { overlay.enterLongRecordingMode(); }},
    };
    overlay.showWindow();
    ASSERT_TRUE(overlay.window().isShadowed());
    for (const AnchorPoint anchor : kAnchorPoints) {
        overlay.setAnchor(anchor);
        for (const auto& [name, enter] : states) {
            SCOPED_TRACE(anchorText(anchor).toStdString() + ", " + name);
            enter();
            EXPECT_TRUE(isInsideTheWorkArea(overlay.window()));
            overlay.showToast("no words were heard", 2500ms);
            // The toast's window comes from an event posted to the controller, which is delivered
            // here by hand before the window is asked for.
            QCoreApplication::sendPostedEvents(&overlay);
            ASSERT_NE(overlay.currentToastWindow(), nullptr);
            EXPECT_TRUE(isInsideTheWorkArea(*overlay.currentToastWindow()));
        }
        overlay.exitLongRecordingMode();
        clock.advance(1s);
    }
}

TEST_F(Overlay, MovesIntoTheWorkAreaAtOnceAsAPanelComesAndGoes)
{
    overlay.showWindow();
    ASSERT_TRUE(desktop::waitForWindow("Norvi Overlay"));
    const int resting = capsuleOnScreen().bottom();
    ASSERT_LE(resting, QGuiApplication::primaryScreen()->geometry().bottom());
    {
        // The panel takes 40 from the bottom of the work area while this block lasts; its
        // destruction gives them back.
        const desktop::Panel panel(40);
        EXPECT_TRUE(waitUntil([&] { return capsuleOnScreen().bottom() == resting - 40; }))
            << capsuleOnScreen().bottom();
    }
    EXPECT_TRUE(waitUntil([&] { return capsuleOnScreen().bottom() == resting; }))
        << capsuleOnScreen().bottom();
}

TEST_F(Overlay, MovesOntoTheScreenAtOnceAsTheScreenChangesItsSize)
{
    overlay.setAnchor(AnchorPoint::bottomRight);
    overlay.showWindow();
    ASSERT_TRUE(desktop::waitForWindow("Norvi Overlay"));
    const QPoint gap =
        QGuiApplication::primaryScreen()->geometry().bottomRight() - capsuleOnScreen().bottomRight();
    // QRect::bottomRight() is the last pixel inside, so the corner of a 1024 by 640 screen is
    // (1023, 639), by the same rule as in the gap above.
    desktop::setScreenSize({1024, 640});
    EXPECT_TRUE(waitUntil([&] { return QPoint(1023, 639) - capsuleOnScreen().bottomRight() == gap; }))
        << QDebug::toString(capsuleOnScreen()).toStdString();
}

TEST_F(Overlay, MovesOntoTheScreenThatComesInThePlaceOfItsOwn)
{
    overlay.showWindow();
    ASSERT_TRUE(desktop::waitForWindow("Norvi Overlay"));
    const auto centre = [] { return capsuleOnScreen().left() + capsuleOnScreen().width() / 2; };
    ASSERT_EQ(centre(), 720);
    // The capsule is centred on its screen, so a monitor 720 wide must move its centre from 720 to
    // 360.
    desktop::replaceMonitor({0, 0, 720, 900});
    EXPECT_TRUE(waitUntil([&] { return centre() == 360; })) << centre();
}

TEST_F(Overlay, DrawsAShadowAroundTheCapsuleAndItsToastOnlyWhereThereIsACompositor)
{
    constexpr qreal kMargin = FloatingOverlayPanel::kShadowMargin;
    const auto toastWindow = [this] {
        overlay.showToast("no words were heard", 2500ms);
        QCoreApplication::sendPostedEvents(&overlay);
        return overlay.currentToastWindow();
    };
    for (const bool isComposited : {true, false}) {
        SCOPED_TRACE(isComposited ? "composited" : "not composited");
        workspace.isComposited = isComposited;
        overlay.showWindow();
        const FloatingOverlayPanel& capsule = overlay.window();
        // With a margin of 0 the window's geometry equals its frame, and the bounds fall back to
        // the inset of 5.
        const qreal margin = isComposited ? kMargin : 0;
        const QRectF area = visibleFrameAt(capsule.frame().center());
        const QRectF bounds = frameBounds(area, margin);
        ASSERT_EQ(capsule.frame(), frameAtAnchor(AnchorPoint::bottomCenter, {30, 6}, bounds));

        EXPECT_EQ(capsule.geometry(), capsule.frame().adjusted(-margin, -margin, margin, margin).toRect());
        // Without a compositor the window is cut to the capsule's shape.
        EXPECT_EQ(capsule.mask().boundingRect(), isComposited ? QRect() : QRect(0, 0, 30, 6));

        const FloatingOverlayPanel* toast = toastWindow();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->isShadowed(), isComposited);
        EXPECT_EQ(toast->geometry(), toast->frame().adjusted(-margin, -margin, margin, margin).toRect());
        EXPECT_EQ(toast->frame(), toastFrame(AnchorPoint::bottomCenter, toast->frame().size(), bounds));
    }
}

TEST_F(Overlay, IsUnknownToTheWindowManagerAndLetsClicksThroughToTheWindowBeneath)
{
    // Lies under the capsule, 40 larger on each side, and notes where presses land. A click that
    // the capsule kept for itself would be absent from the list.
    struct Beneath : QQuickWindow {
        void mousePressEvent(QMouseEvent* event) override
        {
            presses << event->globalPosition().toPoint();
            QQuickWindow::mousePressEvent(event);
        }
        QList<QPoint> presses;
    } beneath;
    beneath.setFlags(Qt::FramelessWindowHint);
    beneath.setGeometry(overlay.window().frame().adjusted(-40, -40, 40, 40).toRect());
    beneath.show();
    ASSERT_TRUE(waitUntil([&] { return beneath.isExposed(); }));
    overlay.showWindow();
    ASSERT_TRUE(desktop::waitForWindow("Norvi Overlay"));
    // The X server maps an override-redirect window without asking the window manager, which then
    // neither places nor decorates it.
    EXPECT_THAT(outputOf("xwininfo", {"-id", desktop::findWindow("Norvi Overlay")}),
                HasText("Override Redirect State: yes"));

    ASSERT_TRUE(overlay.window().isShadowed());
    // One point is on the capsule, the other two pixels in from the window's corner. The shadow is
    // asserted first, since without its margin that corner would belong to the capsule.
    const QList kClicks{overlay.window().frame().center().toPoint(),
                        overlay.window().geometry().topLeft() + QPoint(2, 2)};
    for (const QPoint point : kClicks)
        outputOf("xdotool",
                 {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
    EXPECT_TRUE(waitUntil([&] { return beneath.presses == kClicks; })) << beneath.presses.size();
}

TEST_F(Overlay, GivesAToastThatReplacesAnotherItsFullTime)
{
    const auto show = [this](const QString& message) {
        overlay.showToast(message, 2500ms);
        QCoreApplication::sendPostedEvents(&overlay);
        // A QPointer turns null when its object is deleted, so the checks below see the toast's
        // destruction and not just its replacement.
        return QPointer(overlay.currentToastWindow());
    };
    const QPointer first = show("first");
    ASSERT_TRUE(first);
    clock.advance(1s);
    const QPointer second = show("second");
    // The second toast appears at 1000 ms and is due until 3500; this stops at 3499. Had the first
    // one's timer closed it, it would have gone at 2500, after 1500 ms.
    clock.advance(2499ms);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(overlay.currentToastWindow(), second);
    clock.advance(251ms);
    EXPECT_FALSE(second);
}

} // namespace
} // namespace norvi
