/*
 * Offers the view one constant path, two actions on it, and a flag that shows for a moment that
 * the path was copied.
 */
#pragma once

#include "util/Clock.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

class FileManagementViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(QString directory READ directory CONSTANT)
    Q_PROPERTY(bool directoryPathCopied MEMBER m_directoryPathCopied NOTIFY changed)

public:
    explicit FileManagementViewModel(Clock& clock);

    static QString directory();
    Q_INVOKABLE void copyPath();
    Q_INVOKABLE static void openDirectory();

signals:
    void changed();

private:
    void setCopied(bool copied);

    // Held by reference, so the clock must outlive this object.
    Clock& m_clock;
    bool m_directoryPathCopied = false;
};

} // namespace norvi
