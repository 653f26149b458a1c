#pragma once

#include "config/Settings.h"
#include "ui/kit/ViewLoader.h"
#include "ui/tutorial/TutorialViewModel.h"

namespace norvi {

/// What the tutorial asks about the desktop, each time that it is shown.
struct TutorialSurroundings {
    /// In the desktop's coordinates; null when there is no overlay.
    std::function<QRect()> floatingWindowFrame;
    std::function<bool()> hasCompositor;
};

/// Owns the tutorial's window, and remembers how often it was shown and whether it is still wanted.
class TutorialMVPManager : public QObject {
    Q_OBJECT

public:
    TutorialMVPManager(Settings& settings, Clock& clock, ViewLoader& views,
                       TutorialSurroundings surroundings);

    bool isShowing() const { return m_isShowing; }
    /// Null while the tutorial is not showing.
    QQuickWindow* tutorialWindow() const { return m_isShowing ? m_window.get() : nullptr; }

    /// Does nothing while it is already showing.
    void showTutorial(bool showNeverAgainButton);
    /// Shows it unless it was shown before or is disabled.
    void startTutorialIfNeeded();
    void dismissTutorial(bool neverShowAgain);

signals:
    void isShowingChanged();
    /// The overlay is to draw attention to itself.
    void pulseRequested();

private:
    void createWindow(QScreen& screen, QRect spotlight);
    void dismissHook(bool neverShowAgain);
    void retireShowing();
    void releaseShowing(const TutorialViewModel* model);
    void setShowing(bool isShowing);

    Settings& m_settings;
    Clock& m_clock;
    ViewLoader& m_views;
    const TutorialSurroundings m_surroundings;
    bool m_isShowing = false;
    std::unique_ptr<TutorialViewModel> m_model;
    std::unique_ptr<QQuickWindow> m_window;
    struct EndedShowing {
        std::unique_ptr<TutorialViewModel> model;
        std::unique_ptr<QQuickWindow> window;
    };
    /// Dismissed showings, until their window has gone and each of their opening phases has said that it
    /// was skipped.
    std::vector<EndedShowing> m_endedShowings;
};

/// `frame`, given in the desktop's coordinates, as a window that covers `screen` sees it.
QRect frameOnScreen(const QRect& frame, const QRect& screen);

} // namespace norvi
