/*
 * Swaps the running process image for another program through execv, which does not return when it
 * succeeds. Both entry points build an argument list whose first element is also the path to run,
 * and share one helper that gives up the instance lock before the attempt and claims it again
 * after a failure.
 */
#include "platform/linux/Relaunch.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace norvi {

namespace {

Error replaceProcess(const QStringList& command, SingleInstance& instance)
{
    std::vector<QByteArray> arguments;
    for (const QString& argument : command)
        arguments.push_back(QFile::encodeName(argument));
    // These pointers lead into `arguments`, which must therefore stay unchanged until execv; the
    // list has to end with a null.
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    instance.release(); // or the new program would take itself for a second instance
    execv(pointers.front(), pointers.data());
    // Saved first, as the system calls in claim() may overwrite errno.
    const int cause = errno;
    instance.claim();
    return {"RelaunchErrorDomain", cause, command.first() + ": " + qt_error_string(cause)};
}

} // namespace

Error relaunch(const QString& program, SingleInstance& instance)
{
    return replaceProcess({program}, instance);
}

Error relaunchBehindLocalService(const QString& program, SingleInstance& instance)
{
    return replaceProcess({QFileInfo(program).absolutePath() + "/norvi-local", "--", program}, instance);
}

} // namespace norvi
