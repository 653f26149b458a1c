#pragma once

#include "config/PermissionManager.h"
#include "util/Error.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

/// Takes the user through the two permissions. One instance serves every presentation.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY changed)
    /// Escape closes it, unless it was opened at the welcome page.
    Q_PROPERTY(bool isDismissible MEMBER m_isDismissible NOTIFY changed)
    Q_PROPERTY(OnboardingStep currentStep READ currentStep NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)
    Q_PROPERTY(bool hasAccessibilityPermission MEMBER m_hasAccessibilityPermission NOTIFY changed)
    Q_PROPERTY(bool hasMicrophonePermission MEMBER m_hasMicrophonePermission NOTIFY changed)
    /// Why the step's button did not lead on; empty until then.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(QString currentShortcutLabel READ currentShortcutLabel NOTIFY changed)
    Q_PROPERTY(QString floatingWindowPositionLabel READ floatingWindowPositionLabel NOTIFY changed)

public:
    enum OnboardingStep { Welcome, Accessibility, Microphone, Restart, Complete };
    Q_ENUM(OnboardingStep)

    /// Returns only when it has failed.
    using Relaunch = std::function<Error()>;

    OnboardingViewModel(Settings& settings, PermissionManager& permissions, Clock& clock, Relaunch relaunch);

    bool isPresented() const { return m_isPresented; }
    bool isTutorialPending() const { return m_tutorialPause.isActive(); }
    OnboardingStep currentStep() const { return m_currentStep; }
    qreal progress() const { return qreal(m_currentStep + 1) / (Complete + 1); }
    QString failureMessage() const { return m_failureMessage; }
    QString currentShortcutLabel() const;
    QString floatingWindowPositionLabel() const;

    /// `initialStep` is "accessibility" or "microphone"; anything else opens the welcome page.
    Q_INVOKABLE void present(const QString& initialStep);
    /// Closes the flow. Unless it was finished, the next start offers it again.
    Q_INVOKABLE void dismiss();

    Q_INVOKABLE void advanceFromWelcome();
    Q_INVOKABLE void recheckAccessibility();
    Q_INVOKABLE void advanceFromAccessibility();
    Q_INVOKABLE void requestMicrophonePermission();
    Q_INVOKABLE void advanceFromMicrophone();
    Q_INVOKABLE void restartApplication();
    Q_INVOKABLE void skipRestart();
    Q_INVOKABLE void finishOnboarding();

signals:
    void changed();
    void dismissed();
    /// Follows a finished flow after a pause.
    void tutorialDue();
    void quitRequested();

private:
    void checkPermissions();
    void pollAccessibilityPermission();
    void show(OnboardingStep step);
    void fail(const QString& message);

    Settings& m_settings;
    PermissionManager& m_permissions;
    Clock& m_clock;
    const Relaunch m_relaunch;
    Timer m_polling{m_clock};
    Timer m_advance{m_clock};
    Timer m_tutorialPause{m_clock};
    bool m_isPresented = false;
    bool m_isDismissible = false;
    OnboardingStep m_currentStep = Welcome;
    bool m_hasAccessibilityPermission = false;
    bool m_hasMicrophonePermission = false;
    bool m_wasAccessibilityJustSet = false;
    QString m_failureMessage;
};

} // namespace norvi
