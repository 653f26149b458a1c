#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class Color : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Reads RGB, RRGGBB or AARRGGBB. Any other length gives a colour that is all but transparent.
    Q_INVOKABLE static QColor hex(const QString& text);
    /// Multiplies the colour's own opacity.
    Q_INVOKABLE static QColor opacity(const QColor& color, float factor);
};

} // namespace norvi
