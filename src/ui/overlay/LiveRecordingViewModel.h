#pragma once

#include "util/Clock.h"

#include <QImage>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The capsule of a streaming dictation: the target's icon, the transcript as a typewriter reveals it, and a
/// dot that follows the voice.
class LiveRecordingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString displayedText READ displayedText NOTIFY displayedTextChanged)
    Q_PROPERTY(QVariant appIcon READ appIcon NOTIFY appIconChanged)
    Q_PROPERTY(bool isPulsing READ isPulsing NOTIFY indicatorChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY indicatorChanged)
    Q_PROPERTY(qreal indicatorScale READ indicatorScale NOTIFY indicatorChanged)

public:
    explicit LiveRecordingViewModel(Clock& clock);

    QString displayedText() const { return m_displayedText; }
    QImage appIcon() const { return m_appIcon; }
    /// No word has been heard yet.
    bool isPulsing() const { return m_isPulsing; }
    /// The final text is awaited.
    bool isProcessing() const { return m_isProcessing; }
    qreal indicatorScale() const { return m_indicatorScale; }

    void reset();
    void showProcessing();
    /// `text` is the whole transcript so far.
    void updateText(const QString& text);
    void updateAudioLevel(float level);
    void setAppIcon(const QImage& icon);

signals:
    void displayedTextChanged();
    void appIconChanged();
    void indicatorChanged();

private:
    void setText(const QString& text);
    void typewriterTick();
    void display(qsizetype count);

    Timer m_typewriterTimer;
    QString m_targetText;
    QStringList m_targetCharacters;
    qsizetype m_displayedCount = 0;
    QString m_displayedText;
    QImage m_appIcon;
    bool m_isPulsing = false;
    bool m_isProcessing = false;
    qreal m_indicatorScale = 1;
};

} // namespace norvi
