#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// Whole minutes and seconds, such as "01:05".
QString elapsedTimeText(double seconds);

/// The capsule of a long recording: a status dot and the elapsed time.
class LongRecordingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(LongRecordingStatus status READ status NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

public:
    // Capitalised, or QML could not name them.
    enum LongRecordingStatus { Recording, Paused, Processing };
    Q_ENUM(LongRecordingStatus)

    LongRecordingViewModel();

    LongRecordingStatus status() const { return m_status; }
    QString timeText() const { return m_timeText; }

    void update(LongRecordingStatus status, double seconds);

signals:
    void changed();

private:
    LongRecordingStatus m_status = Recording;
    QString m_timeText = elapsedTimeText(0);
};

} // namespace norvi
