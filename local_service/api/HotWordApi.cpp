/*
 * Stores words with a weight for each account and lists them again. Adding and removing read the
 * same body, and the text identifies a word within its account.
 */
#include "local_service/api/HotWordApi.h"

#include "local_service/Database.h"

namespace norvi::local {

namespace {

struct HotWord {
    QString text;
    qint64 weight = 0;
};

void from_json(const Json& object, HotWord& word)
{
    // The weight is required for removing as well, although remove uses just the text.
    word = {requiredField<QString>(object, "text"), requiredField<qint64>(object, "weight")};
}

} // namespace

HotWordApi::HotWordApi(Database& database)
    : m_database(database)
{
}

void HotWordApi::addRoutes(Router& router)
{
    router.add(Method::Post, "/qasr/hotword", [this](const Call& call) { call.confirm(add(call)); });
    router.add(Method::Delete, "/qasr/hotword", [this](const Call& call) { call.confirm(remove(call)); });
    router.add(Method::Get, "/qasr/hotwordlist",
               [this](const Call& call) { call.answer(list(call.account)); });
}

Result<> HotWordApi::add(const Call& call)
{
    return call.bodyAs<HotWord>().and_then([&](const HotWord& word) -> Result<> {
        // The text is stored untrimmed, so removing a word takes exactly the text that was added.
        if (word.text.trimmed().isEmpty())
            return refusal(Status::BadRequest, "A hot word cannot be empty.");
        // Adding a word again changes its weight but keeps its row, and so its place in the list.
        // The values follow the table's own column order, because the statement names no columns.
        return m_database.execute(
            "INSERT INTO hot_words VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET weight = excluded.weight",
            {call.account, word.text, word.weight});
    });
}

Result<> HotWordApi::remove(const Call& call)
{
    return call.bodyAs<HotWord>().and_then([&](const HotWord& word) {
        return m_database.execute("DELETE FROM hot_words WHERE account = ? AND text = ?",
                                  {call.account, word.text});
    });
}

Result<Json> HotWordApi::list(const QString& account)
{
    return m_database.rows("SELECT text, weight FROM hot_words WHERE account = ? ORDER BY rowid", {account});
}

} // namespace norvi::local
