#include "platform/linux/Relaunch.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>

namespace norvi {

Error relaunch(const QString& program, SingleInstance& instance)
{
    const QByteArray path = QFile::encodeName(program);
    instance.release(); // or the new program would take itself for a second instance
    execl(path.constData(), path.constData(), nullptr);
    const int cause = errno;
    instance.claim();
    return {"RelaunchErrorDomain", cause, qt_error_string(cause)};
}

} // namespace norvi
