/*
 * Keeps the list of correction groups, the id of the open one, and the editor while a group is
 * created or edited. loadData() fetches the list and showGroups() installs it; saving, deleting
 * and closing the editor of an existing group lead back to loadData(). The open group is stored as
 * an id and looked up in the current list each time, so replacing the list leaves no stale
 * pointer. forgetGroups() empties the list and invalidates the replies still on their way.
 */
#include "ui/correction/TextCorrectionViewModel.h"

#include "config/Settings.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Product.h"
#include "util/Text.h"

namespace norvi {

namespace {

using Groups = std::vector<TextCorrectionGroup>;

void logGroups(const Groups& groups)
{
    for (size_t index = 0; index < groups.size(); ++index) {
        const TextCorrectionGroup& group = groups[index];
        Logger::info(QString("[TextCorrection] 分组[%1]: name=%2, apps=%3, prompt=%4...")
                         .arg(QString::number(index), group.name, QString::number(group.apps.size()),
                              firstCharacters(group.prompt, 20)));
    }
    Logger::info(QString("[TextCorrection] 成功加载 %1 个分组").arg(groups.size()));
}

QVariantMap describe(const TextCorrectionGroup& group)
{
    return {{"id", group.id.value_or(QString())},
            {"name", group.name},
            {"isPreset", group.isPreset()},
            {"prompt", group.prompt},
            {"apps", describeApps(group.apps)}};
}

// One key per group, so deletions of different groups can be pending together while the same one
// is not sent twice.
QString deletionOf(const QString& id)
{
    return "delete " + id;
}

} // namespace

TextCorrectionViewModel::TextCorrectionViewModel(TextCorrectionService& service, Settings& settings,
                                                 Workspace& workspace)
    : m_service(service)
    , m_settings(settings)
    , m_workspace(workspace)
{
    // openedGroup carries isDeleting, which changes with the pending requests.
    connect(&m_pending, &PendingRequests::changed, this, &TextCorrectionViewModel::openedGroupChanged);
}

bool TextCorrectionViewModel::isEnabled() const
{
    return m_settings.get(kTextCorrectionEnabled);
}

void TextCorrectionViewModel::toggleFeature(bool isEnabled)
{
    m_settings.set(kTextCorrectionEnabled, isEnabled);
    Logger::info("[TextCorrection] 功能开关: " + boolText(isEnabled));
    emit isEnabledChanged();
}

QVariantList TextCorrectionViewModel::groups() const
{
    QVariantList rows;
    for (const TextCorrectionGroup& group : m_groups) {
        if (group.id)
            rows.append(describe(group));
    }
    return rows;
}

QVariantMap TextCorrectionViewModel::openedGroup() const
{
    // With no group open, a default group is described, so the view still finds the same keys. A
    // found group has an id, because it matched the one in m_openedId.
    const TextCorrectionGroup* group = findOpenedGroup();
    QVariantMap opened = describe(group ? *group : TextCorrectionGroup());
    opened.insert("isDeleting", group && m_pending.contains(deletionOf(*group->id)));
    return opened;
}

void TextCorrectionViewModel::loadData()
{
    // The counter is copied when the request is sent and compared when the reply comes: a request
    // sent at 0 is not shown once forgetGroups() has raised it to 1. A failed request leaves the
    // present list as it is.
    const auto show = tiedTo(this, [this, clearings = m_clearings](const Groups& groups) {
        if (clearings == m_clearings)
            showGroups(groups);
    });
    m_service.getGroups(kOsType, [show](const Result<Groups>& groups) {
        if (!groups) {
            Logger::error("[TextCorrection] 获取分组失败: " + groups.error().toString());
            return;
        }
        show(*groups);
        logGroups(*groups);
    });
}

void TextCorrectionViewModel::forgetGroups()
{
    ++m_clearings;
    showGroups({});
}

void TextCorrectionViewModel::openGroup(const QString& id)
{
    m_openedId = id;
    emit openedGroupChanged();
}

void TextCorrectionViewModel::closeGroup()
{
    m_openedId.reset();
    emit openedGroupChanged();
}

void TextCorrectionViewModel::createGroup()
{
    openEditor({});
}

void TextCorrectionViewModel::editOpenedGroup()
{
    if (const TextCorrectionGroup* group = findOpenedGroup())
        openEditor(*group);
}

void TextCorrectionViewModel::deleteOpenedGroup()
{
    if (!isGroupOpen())
        return;
    // The outcome is logged even after this object has gone; only the reload is tied to its life.
    const std::optional<Completion<>> done = m_pending.begin<void>(
        deletionOf(*m_openedId), [reload = tiedTo(this, [this] { loadData(); })](const Result<>& deleted) {
            if (!deleted) {
                Logger::error("[TextCorrection] 删除分组失败: " + deleted.error().toString());
                return;
            }
            Logger::info("[TextCorrection] 删除分组成功");
            reload();
        });
    if (done)
        m_service.deleteGroup(*m_openedId, *done);
    // Must come last, since it resets the id that the request above reads.
    closeGroup();
}

const TextCorrectionGroup* TextCorrectionViewModel::findOpenedGroup() const
{
    const auto group = std::ranges::find(m_groups, m_openedId, &TextCorrectionGroup::id);
    // Without an open id the search would match a group that has no id either, so m_openedId is
    // checked as well.
    return m_openedId && group != m_groups.end() ? &*group : nullptr;
}

void TextCorrectionViewModel::showGroups(Groups groups)
{
    m_groups = std::move(groups);
    // Forgets an open group that the new list lacks, so that it does not reopen by itself if a
    // later list has it again.
    if (!isGroupOpen())
        m_openedId.reset();
    emit groupsChanged();
    emit openedGroupChanged();
}

void TextCorrectionViewModel::openEditor(const TextCorrectionGroup& group)
{
    m_editor.reset(std::make_unique<GroupEditorViewModel>(m_service, m_workspace, group,
                                                          tiedTo(this, [this] { loadData(); })));
    // Disconnecting first keeps a further dismissRequested of the old editor from arriving when
    // editor() is already null. A new group needs no reload here, because a successful save has
    // already asked for one.
    connect(editor(), &GroupEditorViewModel::dismissRequested, this, [this, isNew = !group.id] {
        editor()->disconnect(this);
        m_editor.reset();
        emit editorChanged();
        if (!isNew)
            loadData();
    });
    emit editorChanged();
}

} // namespace norvi
