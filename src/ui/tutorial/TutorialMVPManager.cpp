/*
 * Runs each showing of the tutorial from start to end. showTutorial finds the overlay's screen,
 * builds a view model and a full-screen window around it, and counts the showing. The view model's
 * dismissed signal leads back to dismissTutorial, which hides the window at once but moves both
 * objects to m_endedShowings. releaseShowing destroys them later, from clock callbacks.
 */
#include "ui/tutorial/TutorialMVPManager.h"

#include "hotkeys/HotkeyDisplayHelper.h"
#include "ui/tutorial/SpotlightMaskShape.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvi {

namespace {

void trace(const QString& line)
{
    Logger::print("🔵 [Manager] " + line);
}

// Falls back to the primary screen both without an overlay and when the overlay's centre lies on
// no screen.
QScreen* screenFor(const QRect& overlay)
{
    QScreen* screen = overlay.isNull() ? nullptr : QGuiApplication::screenAt(overlay.center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

// On a screen whose corner is at (1920, 0), a frame at (2000, 50) becomes (80, 50). A null frame
// stays null, which createWindow reads as no hole to cut.
QRect frameOnScreen(const QRect& frame, const QRect& screen)
{
    return frame.isNull() ? QRect() : frame.translated(-screen.topLeft());
}

TutorialMVPManager::TutorialMVPManager(Settings& settings, Clock& clock, ViewLoader& views,
                                       TutorialSurroundings surroundings)
    : m_settings(settings)
    , m_clock(clock)
    , m_views(views)
    , m_surroundings(std::move(surroundings))
{
}

void TutorialMVPManager::showTutorial(bool showNeverAgainButton)
{
    trace("showTutorial called");
    if (m_isShowing)
        return trace("Already showing, returning");
    const QRect overlay = m_surroundings.floatingWindowFrame();
    QScreen* screen = screenFor(overlay);
    if (!screen)
        return trace("No main screen, returning");

    const QRect spotlight = frameOnScreen(overlay, screen->geometry());
    m_model = std::make_unique<TutorialViewModel>(
        m_clock, spotlight, HotkeyDisplayHelper::displayName(m_settings.get(kGeneralHotkey)),
        showNeverAgainButton);
    connect(m_model.get(), &TutorialViewModel::dismissed, this, &TutorialMVPManager::dismissHook);
    connect(m_model.get(), &TutorialViewModel::pulseRequested, this, &TutorialMVPManager::pulseRequested);
    createWindow(*screen, spotlight);
    // The window and both connections come first, so no phase or pulse is missed.
    m_model->startOpeningSequence();

    setShowing(true);
    m_settings.set(kTutorialShownCount, m_settings.get(kTutorialShownCount) + 1);
    trace("showTutorial completed");
}

void TutorialMVPManager::startTutorialIfNeeded()
{
    // Any earlier showing counts, including one that showTutorial was asked for directly.
    if (!m_settings.get(kTutorialDisabled) && m_settings.get(kTutorialShownCount) == 0)
        showTutorial(true);
}

// With nothing showing, it still saves the setting and skips only the window's part.
void TutorialMVPManager::dismissTutorial(bool neverShowAgain)
{
    trace("dismissTutorial called, neverShowAgain: " + boolText(neverShowAgain));
    trace("Current window: " + (m_isShowing ? m_window->title() : "nil"));
    if (neverShowAgain) {
        trace("Saving tutorial disabled setting...");
        m_settings.set(kTutorialDisabled, true);
        trace("Tutorial disabled setting saved");
    }
    if (m_isShowing) {
        m_model->markDismissed();
        m_window->hide();
        trace("Window hidden");
        Logger::print("🟣 [View] onDisappear called");
        retireShowing();
    } else {
        trace("Window is nil, nothing to hide");
    }
    // Comes after retireShowing, so a listener that opens a new showing at once finds m_model and
    // m_window free.
    setShowing(false);
    trace("dismissTutorial completed");
}

void TutorialMVPManager::createWindow(QScreen& screen, QRect spotlight)
{
    trace("Creating window...");
    // Without a compositor no window is translucent: this one then shows a picture of what it covers, and has
    // a real hole through which the overlay stays alive.
    const bool isOpaque = !m_surroundings.hasCompositor();
    // Taken before the window exists, so the picture cannot contain the tutorial itself.
    const QImage backdrop = isOpaque ? screen.grabWindow().toImage() : QImage();
    m_window =
        m_views.createWindow("Norvi.Tutorial/TutorialMVPView",
                             {{"tutorial", QVariant::fromValue(m_model.get())}, {"backdrop", backdrop}});
    m_window->setScreen(&screen);
    m_window->setGeometry(screen.geometry());
    if (isOpaque && !spotlight.isNull()) {
        // A mask is measured from the window's own corner, hence a rectangle at the origin and a
        // spotlight already translated by frameOnScreen.
        const QPainterPath veil = SpotlightMaskShape::path(QRect({}, screen.size()), spotlight);
        m_window->setMask(veil.toFillPolygon().toPolygon());
    }
    m_window->showFullScreen();
    m_window->requestActivate();
}

void TutorialMVPManager::dismissHook(bool neverShowAgain)
{
    trace("onDismiss closure called from contentView");
    dismissTutorial(neverShowAgain);
    trace("onDismiss closure returning");
}

void TutorialMVPManager::retireShowing()
{
    // Both go later, since one of the view's own handlers is usually the caller; the view model only once
    // its opening sequence is over, however soon another showing begins.
    const TutorialViewModel* model = m_model.get();
    m_endedShowings.push_back({std::move(m_model), std::move(m_window)});
    m_clock.after(0ms, this, [this, model] { releaseShowing(model); });
    // The signal comes from inside the model's own enter, so the release waits for another clock
    // callback. Dismissed after 1000 ms, a showing loses its window almost at once and its model
    // only after the phase at 2800 ms.
    connect(model, &TutorialViewModel::openingSequenceEnded, this,
            [this, model] { m_clock.after(0ms, this, [this, model] { releaseShowing(model); }); });
}

// Can run twice for one showing. The pointer is only compared until an entry is found, because the
// first run may already have destroyed the model.
void TutorialMVPManager::releaseShowing(const TutorialViewModel* model)
{
    const auto ended = std::ranges::find_if(
        m_endedShowings, [model](const EndedShowing& showing) { return showing.model.get() == model; });
    if (ended == m_endedShowings.end())
        return;
    // The window goes before the model, which its view holds as "tutorial".
    ended->window.reset();
    if (!ended->model->isOpening())
        m_endedShowings.erase(ended);
}

void TutorialMVPManager::setShowing(bool isShowing)
{
    if (std::exchange(m_isShowing, isShowing) != isShowing)
        emit isShowingChanged();
}

} // namespace norvi
