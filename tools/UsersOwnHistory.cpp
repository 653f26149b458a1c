/*
 * Takes a lock beside the recording history, then starts the workspace and blocks in a local event
 * loop until the credentials are loaded.
 */
#include "tools/UsersOwnHistory.h"

#include "platform/linux/KeychainVault.h"
#include "util/Files.h"

#include <QEventLoop>

#include <cstdio>

namespace norvi::dev {

UsersOwnHistory::UsersOwnHistory(Clock& clock)
    : m_lock(RecordingHistoryFile::defaultPath() + ".lock")
    , m_logger(documentsDirectory(), clock)
    , m_services(clock, ServiceAddresses::fromEnvironment(), std::make_unique<KeychainVault>())
{
    m_lock.setStaleLockTime(0); // only the end of its owner frees it
    // LockFailedError means that another holds the lock; a different error does not end the
    // program.
    if (!m_lock.tryLock() && m_lock.error() == QLockFile::LockFailedError) {
        std::fputs("The recording history is in use by another norvi-dev.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    m_services.desktop.workspace.start();
    waitFor([this](std::function<void()> ready) { m_services.credentials.load(std::move(ready)); });
}

void waitFor(const std::function<void(std::function<void()>)>& begin)
{
    QEventLoop loop;
    // Queued, because quit() has no effect before exec(): a `begin` that calls back at once would
    // otherwise leave the loop running forever.
    begin([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    loop.exec();
}

} // namespace norvi::dev
