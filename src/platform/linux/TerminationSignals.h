#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace norvi {

/// Brings SIGTERM and SIGINT to the event loop, and ignores SIGPIPE. At most one may exist.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;

signals:
    void received(int number);

private:
    QSocketNotifier m_notifier;
};

} // namespace norvi
