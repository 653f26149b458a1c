#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class OnboardingViewModel;
class PermissionManager;

class PermissionsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool accessibilityEnabled MEMBER m_accessibilityEnabled NOTIFY changed)
    Q_PROPERTY(bool microphoneEnabled MEMBER m_microphoneEnabled NOTIFY changed)

public:
    PermissionsViewModel(PermissionManager& permissions, OnboardingViewModel& guide);

    Q_INVOKABLE void checkPermissions();
    /// `step` is "accessibility" or "microphone". When the guide closes, the permissions are read again.
    Q_INVOKABLE void openPermissionGuide(const QString& step);

signals:
    void changed();

private:
    PermissionManager& m_permissions;
    OnboardingViewModel& m_guide;
    bool m_showPermissionGuide = false;
    bool m_accessibilityEnabled = false;
    bool m_microphoneEnabled = false;
};

} // namespace norvi
