#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The ways in which a text is passed on.
class Sharing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static void copy(const QString& text);
    Q_INVOKABLE static void composeEmail(const QString& text);
};

} // namespace norvi
