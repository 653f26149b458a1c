#pragma once

#include <QLocalServer>
#include <QLockFile>

namespace norvi {

/// Keeps to one Norvi for each user: two would type every dictation twice.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    SingleInstance();

    /// False when Norvi is already running; that one then emits `startedAgain`.
    bool claim();
    void release();

signals:
    void startedAgain();

private:
    QLockFile m_lock;
    QLocalServer m_server;
};

} // namespace norvi
