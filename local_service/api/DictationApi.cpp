/*
 * Keeps a row for each dictation and has uploaded audio recognized. The recognition route passes
 * the form's audio to the recognizer, and once the text arrives stores a row and answers with the
 * text and the row's id. The update route takes such an id to fill in more of that row, or makes a
 * new row when no id is sent. The recognized text goes into the answer but not into the table.
 */
#include "local_service/api/DictationApi.h"

#include "local_service/Database.h"
#include "local_service/http/Form.h"
#include "local_service/speech/Recognizer.h"
#include "util/Uuid.h"

#include <QRegularExpression>

namespace norvi::local {

namespace {

struct Record {
    std::optional<QString> id;
    /// In the order of `kRecordColumns`; null where the caller said nothing.
    QVariantList values;
};

// This list is both the INSERT's columns and the source of the UPDATE's assignments. A new column
// also needs its value in from_json, at the same position, and one more placeholder in the INSERT.
const QString kRecordColumns = "app_id, app_name, text_input_method, os_type, model_name, words_count";

template <typename T>
QVariant nullable(const std::optional<T>& value)
{
    return value ? QVariant(*value) : QVariant();
}

void from_json(const Json& object, Record& record)
{
    record.id = optionalField<QString>(object, "id");
    for (const char* name : {"app_id", "app_name", "text_input_method", "os_type", "model_name"})
        record.values += nullable(optionalField<QString>(object, name));
    record.values += nullable<qint64>(optionalField<quint32>(object, "words_count"));
}

/// Saying "over over" at the end asks for Enter to be pressed.
bool takeOverOver(QString& text)
{
    // The word boundary keeps longer words whole: "send it over over" becomes "send it", while
    // "hangover over" stays as it is.
    static const QRegularExpression overOver(R"(\s*\bover over$)");
    const qsizetype size = text.size();
    return text.remove(overOver).size() != size;
}

} // namespace

DictationApi::DictationApi(Database& database, Recognizer& recognizer)
    : m_database(database)
    , m_recognizer(recognizer)
{
}

void DictationApi::addRoutes(Router& router)
{
    router.add(Method::Post, "/qasr/recognize/update",
               [this](const Call& call) { call.confirm(record(call)); });
    router.add(
        Method::Post, "/qasr/recognize", [this](const Call& call) { recognize(call); }, Router::Body::Form);
}

Result<> DictationApi::record(const Call& call)
{
    const Result<Record> record = call.bodyAs<Record>();
    if (!record)
        return failure(record.error());
    // The id and account come last because both statements below bind them last, in this order.
    const QVariantList values =
        record->values + QVariantList{record->id.value_or(newUuidText()), call.account};
    if (!record->id) {
        return m_database.execute("INSERT INTO dictations (" + kRecordColumns
                                      + ", id, account) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                  values);
    }
    // Turns "app_id, app_name" into "app_id = coalesce(?, app_id), app_name = coalesce(?,
    // app_name)", so a null value keeps what the row already holds.
    const QString changes =
        QString(kRecordColumns).replace(QRegularExpression(R"((\w+))"), R"(\1 = coalesce(?, \1))");
    // Matching on the account as well makes another account's record look the same as a missing
    // one.
    return m_database
        .row("UPDATE dictations SET " + changes + " WHERE id = ? AND account = ? RETURNING id", values,
             refusal(Status::NotFound, "There is no such record.").value())
        .map([](const Json&) {});
}

void DictationApi::recognize(const Call& call)
{
    const Result<Form> form = Form::of(call);
    if (!form)
        return call.refuse(form.error());
    // The callback holds its own copies of the call and the form, since the text may arrive after
    // this method has returned.
    m_recognizer.transcribe(form->file(), [this, call, form = *form](const Result<QString>& heard) {
        call.answer(
            heard.and_then([&](const QString& text) { return recordRecognition(call.account, form, text); }));
    });
}

Result<Json> DictationApi::recordRecognition(const QString& account, const Form& form, QString text)
{
    const QString id = newUuidText();
    // The form is asked first, so without its request the spoken words stay in the text. This has
    // to happen before the reply is built, because it shortens the text.
    const bool overOver = form.text("over_over") == "true" && takeOverOver(text);
    return m_database
        .execute("INSERT INTO dictations (id, account, app_id, app_name, os_type) VALUES (?, ?, ?, ?, ?)",
                 {id, account, form.text("app_id"), form.text("app_name"), form.text("os_type")})
        .map([&] {
            return Json{{"id", id}, {"text", text}, {"over_over", overOver}};
        });
}

} // namespace norvi::local
