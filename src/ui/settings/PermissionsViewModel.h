#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class PermissionManager;

class PermissionsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool accessibilityEnabled MEMBER m_accessibilityEnabled NOTIFY changed)
    Q_PROPERTY(bool microphoneEnabled MEMBER m_microphoneEnabled NOTIFY changed)

public:
    explicit PermissionsViewModel(PermissionManager& permissions);

    Q_INVOKABLE void checkPermissions();
    Q_INVOKABLE void openPermissionGuide(const QString& step) { emit guideRequested(step); }

signals:
    void changed();
    /// `step` is "accessibility" or "microphone". Whoever shows the guide has the permissions checked after
    /// it.
    void guideRequested(const QString& step);

private:
    PermissionManager& m_permissions;
    bool m_accessibilityEnabled = false;
    bool m_microphoneEnabled = false;
};

} // namespace norvi
