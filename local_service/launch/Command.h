#pragma once

#include "local_service/launch/Environment.h"

#include <QProcess>

namespace norvi::local {

/// The program that the service is run for. It shares the terminal, and does not outlive the service.
class Command : public QObject {
    Q_OBJECT

public:
    Command();

    /// `variables` are laid over the service's own environment.
    void start(const QStringList& commandLine, const Variables& variables);
    void sendSignal(int number);

signals:
    /// The status is a shell's: 128 plus the number of a fatal signal, and 127 as the code of a failure to
    /// start.
    void ended(const norvi::Result<int>& status);

private:
    QProcess m_process;
};

} // namespace norvi::local
