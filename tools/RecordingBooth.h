#pragma once

#include "tools/UsersOwnHistory.h"
#include "ui/kit/ViewLoader.h"
#include "ui/overlay/FloatingWindowController.h"

namespace norvi::dev {

/// What a command that records needs: the user's own services, with the microphones known, and an overlay.
struct RecordingBooth {
    RecordingBooth();

    /// The only argument, when that is a positive number of seconds.
    static std::optional<std::chrono::seconds> lengthFrom(const QStringList& arguments);

    SystemClock clock;
    UsersOwnHistory history{clock};
    Services& services = history.services();
    ViewLoader views;
    FloatingWindowController overlay{views,
                                     services.settings,
                                     services.desktop.workspace,
                                     services.desktop.accessibility,
                                     services.permissions,
                                     clock};
};

} // namespace norvi::dev
