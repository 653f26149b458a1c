#pragma once

#include "util/Clock.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The levels of the large capsule's bars: an imitation of a voice, until real samples arrive.
class AudioWaveformViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QList<qreal> samples READ samples NOTIFY samplesChanged)
    Q_PROPERTY(bool useExternalSamples MEMBER m_useExternalSamples NOTIFY samplesChanged)

public:
    explicit AudioWaveformViewModel(Clock& clock);

    /// One for each bar, from 0 to 1.
    QList<qreal> samples() const { return m_samples; }
    bool isAnimating() const { return m_timer.isActive(); }

    Q_INVOKABLE void startAnimating();
    void stopAnimating();
    void updateWithSamples(const QList<qreal>& levels);

signals:
    void samplesChanged();

private:
    void generateSimulatedSamples();
    /// `levelAt` gets a bar's distance from the middle, from 0 to 1.
    void publish(const std::function<qreal(qreal distance)>& levelAt);

    Timer m_timer;
    QList<qreal> m_samples;
    bool m_useExternalSamples = false;
};

} // namespace norvi
