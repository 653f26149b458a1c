/*
 * Holds a lock file and listens on a local socket, both in the runtime directory. A later process
 * that finds the lock taken connects to the socket, and the connection alone, without data, makes
 * the holder emit `startedAgain`.
 */
#include "platform/linux/SingleInstance.h"

#include <QLocalSocket>
#include <QStandardPaths>

namespace norvi {

namespace {

QString runtimeFile(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + name;
}

} // namespace

SingleInstance::SingleInstance()
    : m_lock(runtimeFile("norvi.lock"))
{
    m_lock.setStaleLockTime(0); // stale only once its owner has died
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* knock = m_server.nextPendingConnection())
            knock->deleteLater();
        emit startedAgain();
    });
}

bool SingleInstance::claim()
{
    const QString socketPath = runtimeFile("norvi.socket");
    // Only a lock held by another process counts as running; after other errors the claim goes
    // ahead without the lock.
    if (!m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError) {
        QLocalSocket knock;
        knock.connectToServer(socketPath);
        knock.waitForConnected(1000);
        return false;
    }
    // A socket file left behind by a process that died would make listen() fail.
    QLocalServer::removeServer(socketPath);
    m_server.listen(socketPath);
    return true;
}

void SingleInstance::release()
{
    m_server.close();
    m_lock.unlock();
}

} // namespace norvi
