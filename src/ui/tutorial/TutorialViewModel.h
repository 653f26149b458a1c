#pragma once

#include "util/Clock.h"

#include <QRect>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// One showing of the tutorial: its opening sequence, its steps and its end.
class TutorialViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by TutorialMVPManager")
    Q_PROPERTY(QRectF floatingWindowFrame MEMBER m_floatingWindowFrame CONSTANT)
    Q_PROPERTY(QString shortcutLabel MEMBER m_shortcutLabel CONSTANT)
    Q_PROPERTY(bool showNeverAgainButton MEMBER m_showNeverAgainButton CONSTANT)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(TutorialStep currentStep READ currentStep NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool showCard READ showCard NOTIFY changed)
    Q_PROPERTY(bool showCelebration READ showCelebration NOTIFY changed)

public:
    enum Phase { Waiting, Dimming, Scanning, LockOn, Highlight, Card };
    Q_ENUM(Phase)
    enum TutorialStep { Discover, Learn, Practice };
    Q_ENUM(TutorialStep)

    /// `floatingWindowFrame` is in the tutorial window's coordinates; when null, nothing is dimmed.
    TutorialViewModel(Clock& clock, QRect floatingWindowFrame, QString shortcutLabel,
                      bool showNeverAgainButton);

    Phase phase() const { return m_phase; }
    TutorialStep currentStep() const { return m_currentStep; }
    QString title() const;
    QString description() const;
    bool showCard() const { return m_phase == Card && !m_showCelebration; }
    bool showCelebration() const { return m_showCelebration; }

    void startOpeningSequence();
    /// Until the last phase of the opening sequence has run or said that it was skipped.
    bool isOpening() const { return m_pendingPhases > 0; }
    /// The phases still to come do nothing.
    void markDismissed() { m_isDismissed = true; }

    Q_INVOKABLE void handleNext();
    Q_INVOKABLE void handleSkip();
    Q_INVOKABLE void handleNeverShowAgain();
    Q_INVOKABLE void handleCelebrationComplete();

signals:
    void changed();
    void pulseRequested();
    void dismissed(bool neverShowAgain);
    void openingSequenceEnded();

private:
    void enter(Phase phase, const QString& name);

    Clock& m_clock;
    QRectF m_floatingWindowFrame;
    QString m_shortcutLabel;
    bool m_showNeverAgainButton;
    Phase m_phase = Waiting;
    TutorialStep m_currentStep = Discover;
    bool m_showCelebration = false;
    bool m_isDismissed = false;
    int m_pendingPhases = 0;
};

} // namespace norvi
