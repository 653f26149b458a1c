/*
 * Keeps the text-correction groups, each a prompt together with the applications it applies to.
 * Signing in copies the presets into the account under ids that can be worked out again, while
 * groups created through the route get random ids. Creating and updating read the body through the
 * same check, so both demand a name. The applications are stored as JSON text, which promptFor
 * searches inside the query.
 */
#include "local_service/api/GroupApi.h"

#include "api/TextCorrectionGroup.h"
#include "local_service/Database.h"
#include "util/Product.h"
#include "util/Uuid.h"

namespace norvi::local {

namespace {

struct Group {
    QString name;
    QString prompt;
    std::vector<TextCorrectionGroupApp> apps;
    QString osType = kOsType;
};

// The key becomes part of the row's id, so a renamed key counts as a new preset at the next
// sign-in. A changed name or prompt does not reach accounts that already have their copy.
const std::map<QString, Group> kPresets{
    {"chat",
     {"Chat",
      "Keep it casual and brief. Remove filler words and add light punctuation.",
      {{"slack", "Slack", kOsType},
       {"discord", "Discord", kOsType},
       {"org.telegram.desktop", "Telegram", kOsType}}}},
    {"code",
     {"Coding",
      "Keep technical terms, identifiers, commands and file names exact. Remove filler words.",
      {{"code", "Visual Studio Code", kOsType}, {"org.qt-project.qtcreator", "Qt Creator", kOsType}}}},
    {"mail",
     {"Email",
      "Write clear, polite prose in complete sentences and short paragraphs.",
      {{"thunderbird", "Thunderbird", kOsType}, {"org.gnome.Evolution", "Evolution", kOsType}}}},
};

void from_json(const Json& object, Group& group)
{
    group = {requiredField<QString>(object, "name"), requiredField<QString>(object, "prompt"),
             requiredField<std::vector<TextCorrectionGroupApp>>(object, "apps"),
             optionalField<QString>(object, "os_type").value_or(kOsType)};
}

Result<Group> groupIn(const Call& call)
{
    return call.bodyAs<Group>().and_then([](const Group& group) -> Result<Group> {
        // Trimming serves this test alone; the name is stored as it was sent.
        if (group.name.trimmed().isEmpty())
            return refusal(Status::BadRequest, "A group needs a name.");
        return group;
    });
}

QString appsText(const Group& group)
{
    return encodeJson(group.apps);
}

Result<> insert(Database& database, const QString& id, const QString& account, const QString& type,
                const Group& group)
{
    // A conflict leaves the existing row alone, which lets the presets be added at each sign-in
    // without undoing the user's changes to them.
    return database.execute(
        "INSERT INTO correction_groups (id, account, type, os_type, name, prompt, apps_json)"
        " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
        {id, account, type, group.osType, group.name, group.prompt, appsText(group)});
}

Error noSuchGroup()
{
    return refusal(Status::NotFound, "There is no such group.").value();
}

} // namespace

GroupApi::GroupApi(Database& database)
    : m_database(database)
{
}

void GroupApi::addRoutes(Router& router)
{
    const QString groups = "/textcorrection/groups";
    // The wildcard is the operating system here, but the group's id in the PUT and DELETE routes.
    // All three read it from arguments[0].
    router.add(Method::Get, groups + "/*", [this](const Call& call) { call.answer(list(call)); });
    router.add(Method::Post, groups, [this](const Call& call) { call.confirm(create(call)); });
    router.add(Method::Put, groups + "/*", [this](const Call& call) { call.confirm(update(call)); });
    router.add(Method::Delete, groups + "/*", [this](const Call& call) { call.confirm(remove(call)); });
}

Result<> GroupApi::addMissingPresets(const QString& account)
{
    for (const auto& [key, group] : kPresets) {
        // The id is the same each time: for account 42 the chat preset is chat-42. A failure stops
        // the loop, and a later call adds the presets still missing.
        if (const Result<> added = insert(m_database, key + '-' + account, account, "preset", group); !added)
            return added;
    }
    return {};
}

Result<QString> GroupApi::promptFor(const QString& account, const QString& appId)
{
    // json_each gives one row for each listed application. The comparison with 'preset' is 0 for
    // the user's own groups and 1 for presets, so their own sort first, and among equals the
    // latest change wins.
    return m_database
        .rows("SELECT prompt FROM correction_groups, json_each(apps_json) AS app"
              " WHERE account = ? AND json_extract(app.value, '$.app_id') = ?"
              " ORDER BY correction_groups.type = 'preset', updated_at DESC",
              {account, appId})
        .map([](const Json& found) {
            // A group whose prompt is empty gives the same result as no group at all.
            return found.empty() ? QString() : found[0].value("prompt", QString());
        });
}

Result<Json> GroupApi::list(const Call& call)
{
    return m_database.rows("SELECT id, name, type, os_type, prompt, apps_json, created_at, updated_at"
                           " FROM correction_groups WHERE account = ? AND os_type = ? ORDER BY rowid",
                           {call.account, call.arguments[0]});
}

Result<> GroupApi::create(const Call& call)
{
    return groupIn(call).and_then(
        [&](const Group& group) { return insert(m_database, newUuidText(), call.account, "custom", group); });
}

Result<> GroupApi::update(const Call& call)
{
    return groupIn(call)
        .and_then([&](const Group& group) {
            // The type and os_type stay as they were, so an edited preset is still a preset and an
            // os_type in the body has no effect. RETURNING shows whether a row matched; without
            // one the answer is that there is no such group.
            return m_database.row(
                "UPDATE correction_groups SET name = ?, prompt = ?, apps_json = ?, updated_at = " + kSqlNow
                    + " WHERE id = ? AND account = ? RETURNING id",
                {group.name, group.prompt, appsText(group), call.arguments[0], call.account}, noSuchGroup());
        })
        .map([](const Json&) {});
}

Result<> GroupApi::remove(const Call& call)
{
    const QString& id = call.arguments[0];
    // The type is read first so that a preset is refused with its own message instead of being
    // reported as missing. If a preset were deleted, addMissingPresets would bring it back at the
    // next sign-in.
    return m_database
        .row("SELECT type FROM correction_groups WHERE id = ? AND account = ?", {id, call.account},
             noSuchGroup())
        .and_then([&](const Json& group) -> Result<> {
            if (group["type"] == "preset")
                return refusal(Status::BadRequest, "A preset group cannot be deleted.");
            // The id is enough here, because the query above has already matched it to the
            // account.
            return m_database.execute("DELETE FROM correction_groups WHERE id = ?", {id});
        });
}

} // namespace norvi::local
