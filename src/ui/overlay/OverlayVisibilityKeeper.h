#pragma once

#include "platform/Workspace.h"
#include "util/Clock.h"

namespace norvi {

/// Says when the overlay may have been covered by another window.
class OverlayVisibilityKeeper : public QObject {
    Q_OBJECT

public:
    OverlayVisibilityKeeper(Workspace& workspace, Clock& clock);

    void startVisibilityTimer();

signals:
    void frontNeeded();
    void anchorNeeded();

private:
    void handleSpaceChange();
    void handleAppActivation(const RunningApplication& application);
    void ensureVisible();

    Clock& m_clock;
    Timer m_visibilityTimer;
};

} // namespace norvi
