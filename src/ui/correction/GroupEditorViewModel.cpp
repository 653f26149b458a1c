/*
 * Holds the draft of one correction group, lets the user pick its applications, and saves it
 * through the service. loadInstalledApps() fills the list that filteredApps() searches, and
 * toggleApp() moves entries in and out of the draft. save() creates or updates depending on
 * whether the group came with an id, and m_pending lets only one save run at a time.
 */
#include "ui/correction/GroupEditorViewModel.h"

#include "util/Lifetime.h"
#include "util/Product.h"

#include <QSet>

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kSave = "save";

} // namespace

QVariantList describeApps(const TextCorrectionService::Apps& apps)
{
    QVariantList rows;
    for (const TextCorrectionGroupApp& app : apps)
        rows.append(QVariantMap{{"id", app.appID}, {"name", app.appName}});
    return rows;
}

GroupEditorViewModel::GroupEditorViewModel(TextCorrectionService& service, Workspace& workspace,
                                           const TextCorrectionGroup& group, std::function<void()> onSaved)
    : m_service(service)
    , m_workspace(workspace)
    , m_onSaved(std::move(onSaved))
    , m_groupId(group.id)
    , m_groupName(group.name)
    , m_prompt(group.prompt)
    , m_apps(group.apps)
{
    // canSave and isSaving depend on the pending requests, so both are announced again when these
    // change.
    connect(&m_pending, &PendingRequests::changed, this, &GroupEditorViewModel::changed);
}

bool GroupEditorViewModel::canSave() const
{
    return !m_groupName.isEmpty() && !m_prompt.isEmpty() && !m_apps.empty() && !isSaving();
}

bool GroupEditorViewModel::isSaving() const
{
    return m_pending.contains(kSave);
}

QVariantList GroupEditorViewModel::filteredApps() const
{
    // An empty search matches every application, because every string contains the empty one.
    const QString query = m_searchText.toLower();
    QVariantList rows;
    for (const RunningApplication& app : m_installedApps) {
        if (app.name.toLower().contains(query) || app.id.toLower().contains(query))
            rows.append(QVariantMap{
                {"id", app.id}, {"name", app.name}, {"icon", app.icon}, {"hasIcon", !app.icon.isNull()}});
    }
    return rows;
}

void GroupEditorViewModel::loadInstalledApps()
{
    m_searchText.clear();
    m_installedApps.clear();
    QSet<QString> listed;
    // Entries without an id or a name are skipped, and of several with one id the first is kept.
    for (const RunningApplication& app : m_workspace.runningApplications()) {
        if (app.id.isEmpty() || app.name.isEmpty() || listed.contains(app.id))
            continue;
        listed.insert(app.id);
        m_installedApps.append(app);
    }
    // Sorts by code point after composing accents, so the order is case-sensitive: "Zoom" comes
    // before "apple".
    std::ranges::sort(m_installedApps, {}, [](const RunningApplication& app) {
        return app.name.normalized(QString::NormalizationForm_C).toStdU32String();
    });
    emit filteredAppsChanged();
}

void GroupEditorViewModel::toggleApp(const QString& id, const QString& name)
{
    // Nothing erased means the application was not selected yet, so it is added.
    if (std::erase_if(m_apps, [&id](const TextCorrectionGroupApp& app) { return app.appID == id; }) == 0)
        m_apps.push_back({id, name, kOsType});
    emit appsChanged();
    emit changed();
}

void GroupEditorViewModel::save()
{
    const auto conclude = tiedTo(this, [this](const Result<>& saved) {
        if (saved) {
            emit dismissRequested();
            return;
        }
        m_errorMessage = saved.error().description;
        emit changed();
    });
    // onSaved is captured by value, so it needs no living editor. It runs before conclude, whose
    // dismissRequested may end the editor. begin() gives no completion while a save is pending.
    const std::optional<Completion<>> done =
        m_pending.begin<void>(kSave, [onSaved = m_onSaved, conclude](const Result<>& saved) {
            if (saved)
                onSaved();
            conclude(saved);
        });
    if (!done)
        return;
    if (m_groupId)
        m_service.updateGroup(*m_groupId, m_groupName, m_prompt, m_apps, *done);
    else
        m_service.createGroup(m_groupName, m_prompt, m_apps, kOsType, *done);
}

} // namespace norvi
