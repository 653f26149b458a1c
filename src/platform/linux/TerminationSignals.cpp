/*
 * Carries a signal into the event loop through an eventfd: the handler stores the number and
 * writes to the descriptor, and the notifier that watches it then emits `received`.
 */
#include "platform/linux/TerminationSignals.h"

#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace norvi {

namespace {

/// Never closed: a signal can arrive at any moment.
int wakeUpDescriptor()
{
    static const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor;
}

std::atomic<int> lastSignal;

void wakeUp(int number)
{
    // The signal may interrupt code that has yet to look at its own errno.
    const int interrupted = errno;
    lastSignal = number;
    eventfd_write(wakeUpDescriptor(), 1);
    errno = interrupted;
}

} // namespace

TerminationSignals::TerminationSignals()
    : m_notifier(wakeUpDescriptor(), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        // Reading resets the counter; otherwise the notifier would keep firing. Signals that
        // arrive before this merge into one, with the last number.
        eventfd_read(wakeUpDescriptor(), &count);
        emit received(lastSignal);
    });
    // Installed after m_notifier has created the descriptor, so the handler never runs that first
    // initialisation itself.
    std::signal(SIGTERM, wakeUp);
    std::signal(SIGINT, wakeUp);
    std::signal(SIGPIPE, SIG_IGN);
}

TerminationSignals::~TerminationSignals()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace norvi
