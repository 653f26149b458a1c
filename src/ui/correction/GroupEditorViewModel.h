#pragma once

#include "api/TextCorrectionService.h"
#include "platform/Workspace.h"
#include "ui/kit/PendingRequests.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// The id and the name of each, for a view.
QVariantList describeApps(const TextCorrectionService::Apps& apps);

/// A group that is being created or edited, and the picker of its applications.
class GroupEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString groupName MEMBER m_groupName NOTIFY changed)
    Q_PROPERTY(QString prompt MEMBER m_prompt NOTIFY changed)
    Q_PROPERTY(QString errorMessage MEMBER m_errorMessage NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QVariantList apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QString searchText MEMBER m_searchText NOTIFY filteredAppsChanged)
    Q_PROPERTY(QVariantList filteredApps READ filteredApps NOTIFY filteredAppsChanged)

public:
    /// A group without an id is a new one. `onSaved` is called even when the sheet has gone by then.
    GroupEditorViewModel(TextCorrectionService& service, Workspace& workspace,
                         const TextCorrectionGroup& group, std::function<void()> onSaved);

    bool isNew() const { return !m_groupId; }
    /// Not while a save is pending.
    bool canSave() const;
    bool isSaving() const;
    QVariantList apps() const { return describeApps(m_apps); }
    QVariantList filteredApps() const;

    /// Each time the picker opens.
    Q_INVOKABLE void loadInstalledApps();
    Q_INVOKABLE void toggleApp(const QString& id, const QString& name);
    /// Sends nothing while a save is pending.
    Q_INVOKABLE void save();

signals:
    void changed();
    void appsChanged();
    void filteredAppsChanged();
    void dismissRequested();

private:
    TextCorrectionService& m_service;
    Workspace& m_workspace;
    const std::function<void()> m_onSaved;
    const std::optional<QString> m_groupId;
    QString m_groupName;
    QString m_prompt;
    TextCorrectionService::Apps m_apps;
    QString m_errorMessage;
    QString m_searchText;
    QList<RunningApplication> m_installedApps;
    PendingRequests m_pending;
};

} // namespace norvi
