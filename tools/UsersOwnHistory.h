#pragma once

#include "app/Services.h"
#include "util/Logger.h"

#include <QLockFile>

namespace norvi::dev {

/// The services on the user's own home folder, sign-in and recordings, where a `Stage` has throw-away ones.
class UsersOwnHistory {
public:
    /// Returns once the sign-in is known. Ends the program when another has the history: each would
    /// overwrite the other's entries.
    explicit UsersOwnHistory(Clock& clock);

    Services& services() { return m_services; }

private:
    QLockFile m_lock;
    Logger m_logger;
    Services m_services;
};

/// Runs the event loop until `begin` has called what it is given.
void waitFor(const std::function<void(std::function<void()>)>& begin);

} // namespace norvi::dev
