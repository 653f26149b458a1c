#pragma once

#include "ui/correction/GroupEditorViewModel.h"
#include "ui/kit/ViewModelSlot.h"

namespace norvi {

class Settings;

/// The Vavov Arodur page: its switch, its groups, and the one that is open.
class TextCorrectionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE toggleFeature NOTIFY isEnabledChanged)
    /// Without those that have no id, which are only counted.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
    Q_PROPERTY(bool isGroupOpen READ isGroupOpen NOTIFY openedGroupChanged)
    /// With `isDeleting` while its deletion awaits the answer.
    Q_PROPERTY(QVariantMap openedGroup READ openedGroup NOTIFY openedGroupChanged)
    /// Null while no group is being created or edited.
    Q_PROPERTY(QObject* editor READ editor NOTIFY editorChanged)

public:
    TextCorrectionViewModel(TextCorrectionService& service, Settings& settings, Workspace& workspace);

    bool isEnabled() const;
    void toggleFeature(bool isEnabled);
    QVariantList groups() const;
    int groupCount() const { return int(m_groups.size()); }
    bool isGroupOpen() const { return findOpenedGroup() != nullptr; }
    QVariantMap openedGroup() const;
    GroupEditorViewModel* editor() const { return m_editor.get(); }

    void loadData();
    void forgetGroups();
    Q_INVOKABLE void openGroup(const QString& id);
    Q_INVOKABLE void closeGroup();
    Q_INVOKABLE void createGroup();
    Q_INVOKABLE void editOpenedGroup();
    /// Goes back to the list at once; the group leaves it when the service has agreed. Nothing is sent again
    /// while its deletion is pending.
    Q_INVOKABLE void deleteOpenedGroup();

signals:
    void isEnabledChanged();
    void groupsChanged();
    void openedGroupChanged();
    void editorChanged();

private:
    const TextCorrectionGroup* findOpenedGroup() const;
    void showGroups(std::vector<TextCorrectionGroup> groups);
    void openEditor(const TextCorrectionGroup& group);

    TextCorrectionService& m_service;
    Settings& m_settings;
    Workspace& m_workspace;
    std::vector<TextCorrectionGroup> m_groups;
    int m_clearings = 0; ///< A list asked for before the last one belongs to an earlier account.
    std::optional<QString> m_openedId;
    ViewModelSlot<GroupEditorViewModel> m_editor;
    PendingRequests m_pending;
};

} // namespace norvi
