#pragma once

#include "api/UpdateService.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The running version, and the notice of a newer one. Norvi installs nothing itself.
class VersionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(bool isCheckingUpdate READ isCheckingUpdate NOTIFY changed)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY changed)
    Q_PROPERTY(QString updateDescription READ updateDescription NOTIFY changed)

public:
    VersionViewModel(UpdateService& updates, const Result<QUrl>& site);

    static QString currentVersion();
    bool isCheckingUpdate() const { return m_isCheckingUpdate; }
    bool updateAvailable() const { return m_updateInfo.isNeedUpdate; }
    QString updateVersion() const { return m_updateInfo.updateVersion; }
    QString updateDescription() const { return m_updateInfo.updateDesc; }

    /// A failure is only printed, and leaves the notice as it is.
    Q_INVOKABLE void checkForUpdates();
    /// Opens the update's page, or without one the web site.
    Q_INVOKABLE void openUpdateURL() const;

signals:
    void changed();

private:
    void handleUpdateResponse(const Result<UpdateData>& update);

    UpdateService& m_updates;
    const QUrl m_site;
    bool m_isCheckingUpdate = false;
    UpdateData m_updateInfo;
};

} // namespace norvi
