#pragma once

#include <QMap>
#include <QProcess>

namespace norvi {

/// Another process, which ends with this object. Waiting for it keeps the event loop running.
class Program {
public:
    using Environment = QMap<QString, QString>;

    /// `environment` is laid over the test's own.
    explicit Program(const QString& path, const QStringList& arguments = {},
                     const Environment& environment = {});
    ~Program();

    /// Standard output and standard error so far.
    QString output();
    [[nodiscard]] bool waitForOutput(const QString& part);
    /// The exit status; -1 when it crashed, did not start or does not end.
    int wait();
    /// Sends SIGTERM, then waits.
    int terminate();

    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

/// The id of the process that runs the program file `name`: the program's own, or, where it has put a
/// launcher in its place, that of the launcher's child. Waits for the child; 0 when there is none.
qint64 processRunning(Program& program, const QString& name);

/// Runs a command to its end, and gives its trimmed output.
QString outputOf(const QString& program, const QStringList& arguments);

} // namespace norvi
