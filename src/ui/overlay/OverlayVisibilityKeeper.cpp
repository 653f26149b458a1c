/*
 * Turns desktop events and a repeating timer into requests to anchor the overlay and bring it to
 * the front. Events are heard from construction on, but the regular check runs only after
 * `startVisibilityTimer`.
 */
#include "ui/overlay/OverlayVisibilityKeeper.h"

#include "util/Product.h"

namespace norvi {

namespace {

constexpr auto kCheckInterval = 2s;
constexpr auto kSecondTry = 100ms;
constexpr auto kActivationSettles = 500ms;

} // namespace

OverlayVisibilityKeeper::OverlayVisibilityKeeper(Workspace& workspace, Clock& clock)
    : m_clock(clock)
    , m_visibilityTimer(clock)
{
    connect(&workspace, &Workspace::virtualDesktopChanged, this, &OverlayVisibilityKeeper::handleSpaceChange);
    connect(&workspace, &Workspace::applicationActivated, this,
            &OverlayVisibilityKeeper::handleAppActivation);
}

void OverlayVisibilityKeeper::startVisibilityTimer()
{
    m_visibilityTimer.startRepeating(kCheckInterval, [this] { ensureVisible(); });
}

void OverlayVisibilityKeeper::handleSpaceChange()
{
    // The new place is asked for first, so the overlay comes to the front where it belongs.
    emit anchorNeeded();
    ensureVisible();
}

void OverlayVisibilityKeeper::handleAppActivation(const RunningApplication& application)
{
    if (application.id == kApplicationId)
        return;
    ensureVisible();
    // Each `ensureVisible` asks twice, so one activation asks for the front at about 0, 100, 500
    // and 600 ms.
    m_clock.after(kActivationSettles, this, [this] { ensureVisible(); });
}

void OverlayVisibilityKeeper::ensureVisible()
{
    emit frontNeeded();
    m_clock.after(kSecondTry, this, [this] { emit frontNeeded(); });
}

} // namespace norvi
