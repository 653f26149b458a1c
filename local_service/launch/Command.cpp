/*
 * Runs the command as a child process and reports its end once through ended, as a shell status or
 * a failure to start.
 */
#include "local_service/launch/Command.h"

#include <sys/prctl.h>

#include <csignal>

namespace norvi::local {

namespace {

constexpr int kCannotStartStatus = 127;
constexpr int kSignalStatusBase = 128;

} // namespace

Command::Command()
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
    // Runs in the child before the program does; the kernel then sends it SIGTERM when its parent
    // dies.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });

    connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus how) {
        // After a crash the code is the signal's number, so SIGKILL, 9, gives 137.
        emit ended(how == QProcess::CrashExit ? kSignalStatusBase + code : code);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors are left out, since a crash is also reported by finished and would be
        // announced twice.
        if (error == QProcess::FailedToStart)
            emit ended(failure({"CommandErrorDomain", kCannotStartStatus,
                                "Cannot run " + m_process.program() + ": " + m_process.errorString()}));
    });
}

void Command::start(const QStringList& commandLine, const Variables& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables.asKeyValueRange())
        environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
    // The command line must not be empty, as its first item is the program.
    m_process.start(commandLine.first(), commandLine.sliced(1));
}

void Command::sendSignal(int number)
{
    // The id is 0 while nothing runs, and kill would take that as the whole process group. The
    // status is then reported directly: SIGINT, 2, gives 130.
    if (const qint64 id = m_process.processId(); id > 0)
        kill(pid_t(id), number);
    else
        emit ended(kSignalStatusBase + number);
}

} // namespace norvi::local
