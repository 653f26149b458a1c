#pragma once

#include "config/Settings.h"
#include "ui/overlay/CaretLocator.h"
#include "ui/overlay/FloatingWindowViewModel.h"
#include "ui/overlay/OverlayVisibilityKeeper.h"
#include "ui/overlay/ScreenWatcher.h"
#include "ui/overlay/ToastPresenter.h"

namespace norvi {

/// The capsule that floats above every application and shows what a dictation is doing.
/// It follows the settings for its position and for caret following, and the screens' work areas.
class FloatingWindowController : public QObject {
    Q_OBJECT

public:
    FloatingWindowController(ViewLoader& views, Settings& settings, Workspace& workspace,
                             Accessibility& accessibility, PermissionManager& permissions, Clock& clock);

    FloatingOverlayPanel& window() { return *m_panel; }
    FloatingWindowViewModel& contentView() { return m_view; }
    FloatingOverlayPanel* currentToastWindow() const { return m_toasts.currentToastWindow(); }
    WindowSize currentSize() const { return m_currentSize; }
    bool isRecording() const { return !isIdle() && !isRecognizing(); }
    bool isRecognizing() const { return m_state == OverlayState::largeRecognizing; }

    /// Shows the overlay at its saved anchor, and keeps it in front from now on.
    void showWindow();
    void bringToFront();
    void setAnchor(AnchorPoint anchor);
    void setFollowCursorEnabled(bool enabled);
    void playPulseAnimation();
    /// From any thread.
    void showToast(const QString& message, Duration duration);

    // A dictation
    void startLiveRecording();
    void updateLiveText(const QString& text);
    void notifyLiveRecordingStoppedCapturing();
    void startRecording();
    void startRecognizing();
    /// Collapses after a moment, unless something else starts first.
    void finishRecognizing();
    void resetToInitialState();

    // A long recording, during which a dictation's states are refused
    void enterLongRecordingMode();
    void exitLongRecordingMode();
    void showLongRecordingProcessing();
    double longRecordingDuration = 0;

    /// Without an anchor, the nearest one's edges stay in place.
    void toggleOverlaySize(std::optional<AnchorPoint> anchor = {});
    void updateWaveform(const QList<qreal>& samples);

private:
    enum class OverlayState { liveRecording, smallIdle, largeRecording, largeRecognizing };

    bool isIdle() const { return m_state == OverlayState::smallIdle; }
    void transition(OverlayState state, WindowSize size);
    void updateWindowSize(WindowSize size);
    void resize(const WindowStyle& style, const QRectF& frame, Motion motion);
    void setLongRecordingMode(bool on, Motion motion);
    void followCaret();
    void followDesktop();
    void fadeIn();
    void hide();
    void loadFrontmostAppIcon();

    void handleSettingChange(const QString& key);
    QRectF visibleFrame() const;
    /// Of the screen at `point`, for the panel's shadow as it is now.
    QRectF boundsAt(QPointF point) const;
    AnchorPoint inferAnchorFromFrame() const;
    QRectF frame(WindowSize size) const;
    void forceCorrectWindowSize();

    Settings& m_settings;
    Workspace& m_workspace;
    FloatingWindowViewModel m_view;
    const std::unique_ptr<FloatingOverlayPanel> m_panel;
    ToastPresenter m_toasts;
    CaretLocator m_caretLocator;
    OverlayVisibilityKeeper m_keeper;
    ScreenWatcher m_screens;

    OverlayState m_state = OverlayState::smallIdle;
    WindowSize m_currentSize;
    bool m_isLongRecordingMode = false;
    bool m_isFollowCursorEnabled;
    std::optional<CaretPlace> m_caretPlace;
    Timer m_pendingCollapse;
    /// What follows the running resize or fade.
    Timer m_afterAnimation;
    Timer m_pulse;
};

} // namespace norvi
