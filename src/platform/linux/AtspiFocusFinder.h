#pragma once

#include "platform/linux/AtspiElement.h"

#include <QObject>

namespace norvi {

/// Finds an application on the accessibility bus, and its focused element. Blocks.
class AtspiFocusFinder : public QObject {
    Q_OBJECT

public:
    ~AtspiFocusFinder() override;

    /// Connects when it has to, so a bus that starts late or starts again is found.
    AtspiCalls beginCalls(QDeadlineTimer deadline);

    /// Sends at once the reads that finding an application and looking at the announced focus make one
    /// after another, so that their round trips overlap. Those sent to another application than the one
    /// looked for are never waited for.
    void readAhead(AtspiCalls& calls) const;
    std::optional<AtspiElement> getAppRootElement(AtspiCalls& calls, qint64 processId);
    /// The application's toolkit, such as "GTK": asked once for each connection to the bus.
    QString toolkitOf(const AtspiElement& application);
    /// The element that last announced the focus, if it is the application's and still has it.
    std::optional<AtspiElement> announcedFocus(AtspiCalls& calls, const AtspiElement& application) const;
    std::optional<AtspiElement> getFocusedTextField(AtspiCalls& calls, const AtspiElement& application) const;

private slots:
    void onFocusChanged(const QDBusMessage& message);
    void onApplicationsChanged(const QDBusMessage& message);

private:
    using Subscription = bool (QDBusConnection::*)(const QString&, const QString&, const QString&,
                                                   const QString&, const QStringList&, const QString&,
                                                   QObject*, const char*);

    void connectToBus(QDeadlineTimer deadline);
    /// Connects, or disconnects, the events of `bus` that this finder follows.
    void follow(Subscription subscribe, QDBusConnection bus);
    QString busName() const;
    std::optional<qint64> processOf(AtspiCalls& calls, const QString& service);

    QString m_focusedService;
    QString m_focusedPath;
    /// The applications on the bus, once listed; the registry tells of each one that comes or goes.
    std::optional<QList<AtspiReference>> m_applications;
    // By the applications' names on the bus, which are never given to another while it runs.
    QHash<QString, qint64> m_processes;
    QHash<QString, QString> m_toolkits;
};

} // namespace norvi
