#pragma once

#include <QObject>

class QScreen;

namespace norvi {

/// Says when the desktop's geometry changes: a screen comes or goes, another becomes the primary one, or a
/// screen's size or position changes, or the part of it that the desktop's panels leave free.
class ScreenWatcher : public QObject {
    Q_OBJECT

public:
    ScreenWatcher();

signals:
    void changed();

private:
    void watch(QScreen* screen);
};

} // namespace norvi
