/*
 * Drives the capsule: a state and a window size are turned into a style, a frame and an opacity
 * for the panel and its view model. A dictation's changes of state go through `transition`, which
 * refuses them during a long recording; that mode has its own path in `setLongRecordingMode`.
 * `frame` picks the place, at the caret or at the saved anchor, from the state, the settings and
 * `m_caretPlace`, so these must be current before it is called. Three timers hold delayed steps,
 * which a later change must stop if they would undo it.
 */
#include "ui/overlay/FloatingWindowController.h"

#include "textinput/AppIconProvider.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QCursor>
#include <QDebug>

#include <array>

namespace norvi {

namespace {

constexpr auto kCollapseDelay = 350ms;
// Leaves the resize animation time to end before the frame is checked.
constexpr auto kCorrectionDelay = 100ms;
constexpr Motion kFadeIn{150ms, QEasingCurve::OutQuad};
constexpr Motion kFadeOut{200ms, QEasingCurve::InQuad};
constexpr Motion kLongRecordingExit{200ms, QEasingCurve::InOutQuad};
constexpr Motion kPulseOut{400ms, QEasingCurve::OutQuad};
constexpr Motion kPulseBack{400ms, QEasingCurve::InQuad};
constexpr qreal kPulseScale = 1.2;

constexpr WindowSize kSmall{WindowSize::small};
constexpr WindowSize kLarge{WindowSize::large};
constexpr WindowSize kLong{WindowSize::longRecording};
// `transition` indexes this with the enum's value, so the order must match `OverlayState`.
constexpr std::array kStateNames{"liveRecording", "smallIdle", "largeRecording", "largeRecognizing"};

} // namespace

FloatingWindowController::FloatingWindowController(ViewLoader& views, Settings& settings,
                                                   Workspace& workspace, Accessibility& accessibility,
                                                   PermissionManager& permissions, Clock& clock)
    : m_settings(settings)
    , m_workspace(workspace)
    , m_view(clock)
    , m_panel(
          FloatingOverlayPanel::create(views, "OverlayWindow", {{"viewModel", QVariant::fromValue(&m_view)}}))
    , m_toasts(views, clock)
    , m_caretLocator(workspace, accessibility, permissions)
    , m_keeper(workspace, clock)
    , m_isFollowCursorEnabled(settings.get(kOverlayFollowsCursor))
    , m_pendingCollapse(clock)
    , m_afterAnimation(clock)
    , m_pulse(clock)
{
    // The panel gets its size and place without motion, before the signals below are connected.
    const WindowStyle style = styleOf(kSmall);
    const AnchorPoint anchor = anchorPointFromPosition(settings.get(kOverlayPosition));
    resize(style, frameAtAnchor(anchor, style.size, boundsAt(QCursor::pos())), {});
    if (m_isFollowCursorEnabled)
        hide();

    connect(&settings, &Settings::changed, this, &FloatingWindowController::handleSettingChange);
    connect(&m_screens, &ScreenWatcher::changed, this, &FloatingWindowController::followDesktop);
    // `boundsAt` depends on the shadow margin, so a new margin can mean a new place.
    connect(m_panel.get(), &FloatingOverlayPanel::shadowMarginChanged, this,
            &FloatingWindowController::followDesktop);
    connect(&m_keeper, &OverlayVisibilityKeeper::frontNeeded, this, &FloatingWindowController::bringToFront);
    connect(&m_keeper, &OverlayVisibilityKeeper::anchorNeeded, this,
            [this] { setAnchor(anchorPointFromPosition(m_settings.get(kOverlayPosition))); });
}

void FloatingWindowController::showWindow()
{
    setAnchor(anchorPointFromPosition(m_settings.get(kOverlayPosition)));
    bringToFront();
    m_keeper.startVisibilityTimer();
}

void FloatingWindowController::bringToFront()
{
    // A changed margin places the panel anew through `followDesktop`, and that happens before the
    // panel is shown.
    m_panel->setShadowed(m_workspace.hasCompositor());
    // While following the caret, an idle capsule stays hidden, and so does one whose caret is
    // still being looked for; otherwise it would appear at the wrong spot first. A long recording
    // counts as having a place even though the state is idle.
    const bool hasNoPlace = (isIdle() && !m_isLongRecordingMode) || m_caretLocator.isPending();
    if (!m_isFollowCursorEnabled || !hasNoPlace)
        m_panel->orderFront();
}

void FloatingWindowController::setAnchor(AnchorPoint anchor)
{
    // Must come first, because `frame` reads the anchor back from the settings.
    m_settings.set(kOverlayPosition, anchorText(anchor));
    m_panel->setFrame(frame(m_currentSize));
}

void FloatingWindowController::setFollowCursorEnabled(bool enabled)
{
    m_isFollowCursorEnabled = enabled;
    if (enabled) {
        // Outside the idle state the panel stays where it is until the next change.
        if (isIdle() && !m_isLongRecordingMode)
            hide();
        return;
    }
    // A fade-out may be under way, and its timer would hide the panel that is about to be shown
    // for good. Dropping the caret place makes `frame` fall back on the anchor.
    m_afterAnimation.stop();
    m_caretLocator.cancel();
    m_caretPlace.reset();
    resize(styleOf(m_currentSize), frame(m_currentSize), {});
    m_panel->setAlpha(1);
    bringToFront();
}

void FloatingWindowController::playPulseAnimation()
{
    // A second request during the growth is dropped, since it would take the grown frame for the
    // resting one and grow it again.
    if (m_pulse.isActive())
        return;
    const QRectF resting = m_panel->targetFrame();
    // Grows around the centre: 100 by 40 becomes 120 by 48, then is moved inside the screen's
    // bounds if need be.
    QRectF grown({}, resting.size() * kPulseScale);
    grown.moveCenter(resting.center());
    grown = keptWithin(grown, boundsAt(resting.center()));
    // The opacity is captured before the pulse raises it, so a panel that is hidden at the end
    // returns to its old opacity. The frame is computed anew at that time, because the anchor may
    // have changed meanwhile.
    m_pulse.start(kPulseOut.duration, [this, alpha = m_panel->opacity()] {
        m_panel->setFrame(frame(m_currentSize), kPulseBack);
        m_panel->setAlpha(m_panel->isVisible() ? 1 : alpha, kPulseBack);
    });
    m_panel->setFrame(grown, kPulseOut);
    m_panel->setAlpha(1, kPulseOut);
}

void FloatingWindowController::showToast(const QString& message, Duration duration)
{
    // Captures copies, since the call returns before the toast is shown; the queued call runs it
    // on this object's thread.
    const auto show = [this, message, duration] { m_toasts.showToast(message, duration, *m_panel); };
    QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void FloatingWindowController::startLiveRecording()
{
    Logger::info("开始实时识别状态");
    // Comes before `transition`, which checks whether the locator is pending to decide if the
    // panel may appear yet.
    followCaret();
    transition(OverlayState::liveRecording, {WindowSize::liveRecording, kBlankLiveWidth});
    // The live view exists only after the transition, and not at all if a long recording refused
    // it.
    loadFrontmostAppIcon();
    if (LiveRecordingViewModel* live = m_view.liveRecordingView())
        live->reset();
}

void FloatingWindowController::updateLiveText(const QString& text)
{
    if (m_currentSize.kind != WindowSize::liveRecording)
        return;
    // The capsule is narrow until the first visible character arrives and widens then; text of
    // spaces alone counts as blank. Further partial texts keep the size and skip the transition.
    const WindowSize size{WindowSize::liveRecording, text.trimmed().isEmpty() ? kBlankLiveWidth : kFullWidth};
    if (size != m_currentSize)
        transition(OverlayState::liveRecording, size);
    if (LiveRecordingViewModel* live = m_view.liveRecordingView())
        live->updateText(text);
}

void FloatingWindowController::notifyLiveRecordingStoppedCapturing()
{
    Logger::info("[UI-Diag] notifyLiveRecordingStoppedCapturing() 被调用，保持悬浮窗并展示处理态");
    if (LiveRecordingViewModel* live = m_view.liveRecordingView())
        live->showProcessing();
}

void FloatingWindowController::startRecording()
{
    Logger::info("开始录音状态");
    followCaret();
    transition(OverlayState::largeRecording, kLarge);
}

void FloatingWindowController::startRecognizing()
{
    Logger::info("开始识别状态");
    transition(OverlayState::largeRecognizing, kLarge);
}

void FloatingWindowController::finishRecognizing()
{
    Logger::info("[UI-Diag] finishRecognizing() 被调用, 当前窗口大小: " + m_currentSize.toString());
    // An accepted transition or a change of the long recording mode stops this timer, so a
    // dictation started within the 350 ms is not collapsed by the previous one.
    m_pendingCollapse.start(kCollapseDelay, [this] { transition(OverlayState::smallIdle, kSmall); });
}

void FloatingWindowController::resetToInitialState()
{
    Logger::info("强制重置悬浮窗到初始状态");
    transition(OverlayState::smallIdle, kSmall);
    Logger::info("悬浮窗状态重置完成");
}

void FloatingWindowController::enterLongRecordingMode()
{
    setLongRecordingMode(true, {styleOf(kLong).animationDuration, QEasingCurve::InOutQuad});
    // Following the caret leaves an idle panel at opacity 0, so it has to be made opaque again.
    m_panel->setAlpha(1);
    bringToFront();
}

void FloatingWindowController::exitLongRecordingMode()
{
    setLongRecordingMode(false, kLongRecordingExit);
    // Started after `setLongRecordingMode`, which stops this same timer. The panel shrinks first
    // and is hidden when that ends.
    m_afterAnimation.start(kLongRecordingExit.duration, [this] { m_panel->hide(); });
}

void FloatingWindowController::showLongRecordingProcessing()
{
    if (LongRecordingViewModel* view = m_view.longRecordingView())
        view->update(LongRecordingViewModel::Processing, longRecordingDuration);
}

void FloatingWindowController::toggleOverlaySize(std::optional<AnchorPoint> anchor)
{
    // Whatever is not small becomes small, the live and long sizes included. `m_state` is left
    // alone.
    m_currentSize = m_currentSize == kSmall ? kLarge : kSmall;
    const WindowStyle style = styleOf(m_currentSize);
    // Starts from where the panel is heading, so toggling in mid-animation does not build on a
    // half-way size.
    const QRectF resting = m_panel->targetFrame();
    const QRectF resized = resizedFrame(resting, anchor.value_or(inferAnchorFromFrame()), style.size);
    resize(style, keptWithin(resized, boundsAt(resting.center())),
           {style.animationDuration, QEasingCurve::InOutQuad});
    m_afterAnimation.start(style.animationDuration + kCorrectionDelay, [this] { forceCorrectWindowSize(); });
}

void FloatingWindowController::updateWaveform(const QList<qreal>& samples)
{
    // The bars are on the front face, so samples that arrive while the back shows are dropped.
    if (CustomContentViewModel* faces = m_view.customContentView(); faces && faces->showingFront())
        faces->waveformViewModel()->updateWithSamples(samples);
}

void FloatingWindowController::transition(OverlayState state, WindowSize size)
{
    const QString name = kStateNames.at(static_cast<size_t>(state));
    Logger::info(
        QString(
            "[UI-Diag] transition() 被调用, 目标 state: %1, 当前 currentSize: %2, isLongRecordingMode: %3")
            .arg(name, m_currentSize.toString(), boolText(m_isLongRecordingMode)));
    if (m_isLongRecordingMode)
        return Logger::info("长录制模式中忽略普通悬浮窗状态切换: " + name);

    // From here on the new state counts: a collapse still waiting would end it. `m_state` is set
    // before the resize because `frame` asks whether the capsule is idle.
    m_pendingCollapse.stop();
    m_state = state;
    // Going from recording to recognizing keeps the large size, so just the faces turn.
    if (size != m_currentSize)
        updateWindowSize(size);
    else if (!m_isFollowCursorEnabled)
        forceCorrectWindowSize();
    // Looked up after the resize, which may have replaced the inner view.
    if (CustomContentViewModel* faces = m_view.customContentView())
        faces->setState(isRecognizing() ? ViewState::recognizing : ViewState::recording);
    bringToFront();
}

void FloatingWindowController::updateWindowSize(WindowSize size)
{
    const WindowSize previous = std::exchange(m_currentSize, size);
    const WindowStyle style = styleOf(size);
    // Both timers belong to the previous size: one could hide the new capsule after an interrupted
    // fade-out, the other would bring back full opacity during a fade-out.
    m_afterAnimation.stop();
    m_pulse.stop();

    // Collapsing while following the caret fades the capsule out in its present size and style;
    // `hide` applies the small style once nothing is visible.
    if (m_isFollowCursorEnabled && size == kSmall) {
        m_caretLocator.cancel();
        m_panel->setAlpha(0, kFadeOut);
        m_afterAnimation.start(kFadeOut.duration, [this] { hide(); });
    } else if (m_isFollowCursorEnabled && previous == kSmall) {
        // Appearing at the caret: size and place are not animated. The view is built anew, because
        // an interrupted fade-out may have left the last dictation's view in place. If the caret
        // is still being looked for, the callback in `followCaret` fades in later.
        m_panel->setAlpha(0);
        m_view.applyStyle(style);
        m_panel->setCornerRadius(style.cornerRadius);
        if (!m_caretLocator.isPending())
            fadeIn();
    } else {
        resize(style, frame(size), {style.animationDuration});
        m_afterAnimation.start(style.animationDuration + kCorrectionDelay,
                               [this] { forceCorrectWindowSize(); });
    }
}

void FloatingWindowController::resize(const WindowStyle& style, const QRectF& frame, Motion motion)
{
    m_panel->setFrame(frame, motion);
    m_panel->setCornerRadius(style.cornerRadius, motion);
    m_view.updateStyle(style);
}

void FloatingWindowController::setLongRecordingMode(bool on, Motion motion)
{
    m_pendingCollapse.stop();
    m_afterAnimation.stop();
    m_isLongRecordingMode = on;
    longRecordingDuration = 0;
    m_currentSize = on ? kLong : kSmall;
    const WindowStyle style = styleOf(m_currentSize);
    // Uses the anchor nearest to where the panel is now, not the saved one, so the change happens
    // in that corner or edge of the present screen.
    resize(style, frameAtAnchor(inferAnchorFromFrame(), style.size, boundsAt(m_panel->frame().center())),
           motion);
    // Follows the resize, so that the time reaches the view belonging to the new style.
    m_view.updateLongRecordingTime(false, 0);
}

// The state changes at once; only the panel waits for its place.
void FloatingWindowController::followCaret()
{
    if (!m_isFollowCursorEnabled || m_isLongRecordingMode)
        return;
    m_caretLocator.detectCurrentCursorPosition([this](CaretPlace place) {
        m_caretPlace = place;
        // A place found before the state has changed is just stored, and `updateWindowSize` fades
        // in. One found after the dictation ended must not bring the panel back.
        if (!isIdle())
            fadeIn();
    });
}

// A running resize or pulse ends where the new place is.
void FloatingWindowController::followDesktop()
{
    m_panel->setFrame(frame(m_currentSize));
    // The panel has moved without animation by now, so the toast is placed against its final
    // frame.
    m_toasts.followOverlay(*m_panel);
}

void FloatingWindowController::fadeIn()
{
    // Placed while still transparent, so that the capsule is not seen jumping to the caret.
    m_panel->setFrame(frame(m_currentSize));
    bringToFront();
    m_panel->setAlpha(1, kFadeIn);
}

void FloatingWindowController::hide()
{
    m_panel->setAlpha(0);
    m_panel->hide();
    // A place is good for one appearance; the next dictation looks for the caret again.
    m_caretPlace.reset();
    m_view.updateStyle(styleOf(m_currentSize)); // an inner view would go on animating unseen
}

void FloatingWindowController::loadFrontmostAppIcon()
{
    if (LiveRecordingViewModel* live = m_view.liveRecordingView())
        live->setAppIcon(AppIconProvider::currentAppIcon(m_workspace));
}

void FloatingWindowController::handleSettingChange(const QString& key)
{
    if (key == kOverlayPosition.key)
        m_panel->setFrame(frame(m_currentSize));
    else if (key == kOverlayFollowsCursor.key)
        setFollowCursorEnabled(m_settings.get(kOverlayFollowsCursor));
}

QRectF FloatingWindowController::visibleFrame() const
{
    return visibleFrameAt(m_panel->frame().center());
}

QRectF FloatingWindowController::boundsAt(QPointF point) const
{
    return frameBounds(visibleFrameAt(point), m_panel->shadowMargin());
}

AnchorPoint FloatingWindowController::inferAnchorFromFrame() const
{
    return nearestAnchor(m_panel->frame(), visibleFrame());
}

QRectF FloatingWindowController::frame(WindowSize size) const
{
    const QSizeF extent = styleOf(size).size;
    // The caret's own screen sets the bounds here, as the panel may still be on another one.
    if (m_isFollowCursorEnabled && !isIdle() && m_caretPlace)
        return frameAtCaret(*m_caretPlace, extent, boundsAt(m_caretPlace->target.center()));
    // A saved position that does not parse gives way to the anchor nearest to the panel.
    const AnchorPoint anchor = parseAnchor(m_settings.get(kOverlayPosition)).value_or(inferAnchorFromFrame());
    return frameAtAnchor(anchor, extent, boundsAt(m_panel->frame().center()));
}

void FloatingWindowController::forceCorrectWindowSize()
{
    const QRectF target = frame(kSmall);
    // Applies to the small size alone. Comparing the target frame leaves a running animation
    // towards the right place undisturbed, and rounding ignores fractions of a pixel: 10.2 and
    // 10.4 are equal.
    if (m_currentSize != kSmall || m_panel->targetFrame().toRect() == target.toRect())
        return;
    Logger::info(QString("检测到窗口 frame 异常，强制修正: 目标=small 当前%1 -> 正确%2")
                     .arg(QDebug::toString(m_panel->frame()), QDebug::toString(target)));
    m_panel->setFrame(target);
}

} // namespace norvi
