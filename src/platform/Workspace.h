#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

#include <optional>

namespace norvi {

struct RunningApplication {
    /// The id of its desktop entry, else its window class. Like the name and the icon, it may be empty.
    QString id;
    QString name;
    qint64 processId = 0;
    QIcon icon;
    bool isTerminal = false;
};

/// The applications on the desktop. No call waits for one of them.
class Workspace : public QObject {
    Q_OBJECT

public:
    /// The signals come from now on.
    virtual void start() = 0;

    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    /// One entry for each window, so an application can appear more than once.
    virtual QList<RunningApplication> runningApplications() = 0;
    /// Whether windows can be translucent right now.
    virtual bool hasCompositor() = 0;

signals:
    void applicationActivated(const norvi::RunningApplication& application);
    void virtualDesktopChanged();
};

} // namespace norvi
