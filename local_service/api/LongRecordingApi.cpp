/*
 * Takes in long recordings, transcribes them one after another, and lists, deletes and summarizes
 * them. An upload is parsed and written to a file on another thread, then measured, entered in the
 * table and queued. Its answer goes out when the transcript is saved or when the patience runs
 * out, whichever comes first. The status column carries the state: 'processing' at first, null
 * once the transcript is stored, 'failed' otherwise. The front of m_queue is the recording being
 * transcribed now.
 */
#include "local_service/api/LongRecordingApi.h"

#include "local_service/Database.h"
#include "local_service/api/LanguageModel.h"
#include "local_service/http/Form.h"
#include "local_service/speech/Recognizer.h"
#include "util/Files.h"
#include "util/Logger.h"
#include "util/Text.h"
#include "util/Uuid.h"

#include <QFile>

namespace norvi::local {

namespace {

constexpr auto kTranscriptPatience = 20s; // then an upload is answered without its text
constexpr int kMaxPageSize = 200;

// Ends inside the WHERE clause, so users append a further condition or an ordering, and bind the
// account first.
const QString kSelectRecordings = "SELECT id, text, words_count, created_at, audio_duration, status, summary,"
                                  " keypoints_json, topic FROM long_recordings WHERE account = ?";
// The keys named here must match those read by from_json below. Only "summary" is indispensable
// there; a reply without it is refused.
const QString kSummaryTask =
    "The user's message is the transcript of a recording. Reply with one JSON object and nothing else, in "
    "the "
    "transcript's language, with the keys \"processed_text\" (the transcript, corrected and punctuated), "
    "\"topic\" (a short title), \"summary\" (a paragraph), \"keywords\" and \"todos\" (lists of texts).";

struct Summary {
    QString summary;
    QString topic;
    std::optional<QString> processedText;
    QStringList keywords;
    QStringList todos;
};

void from_json(const Json& object, Summary& summary)
{
    summary = {requiredField<QString>(object, "summary"),
               optionalField<QString>(object, "topic").value_or(""),
               optionalField<QString>(object, "processed_text"),
               optionalField<QStringList>(object, "keywords").value_or(QStringList()),
               optionalField<QStringList>(object, "todos").value_or(QStringList())};
}

/// Models like to put a fence or a remark around it.
QByteArray jsonObjectIn(const QString& answer)
{
    // The end is cut first, so the opening brace keeps its index. In "Sure: {"a":1} Done" the
    // closing brace is at 12 and the opening one at 6, so left(13) and then mid(6) give {"a":1}.
    // Without a closing brace nothing is left, which then fails to decode.
    return answer.left(answer.lastIndexOf('}') + 1).mid(answer.indexOf('{')).toUtf8();
}

Error noSuchRecording()
{
    return refusal(Status::NotFound, "There is no such recording.").value();
}

} // namespace

LongRecordingApi::LongRecordingApi(Database& database, Recognizer& recognizer, LanguageModel& model,
                                   Clock& clock, QString folder)
    : m_database(database)
    , m_recognizer(recognizer)
    , m_model(model)
    , m_clock(clock)
    , m_folder(std::move(folder))
{
}

void LongRecordingApi::addRoutes(Router& router)
{
    router.add(
        Method::Post, "/qasr/recognize_long", [this](const Call& call) { upload(call); }, Router::Body::Form);
    router.add(Method::Get, "/qasr/long_history/*/*", [this](const Call& call) { call.answer(page(call)); });
    router.add(Method::Get, "/qasr/long_audio/*",
               [this](const Call& call) { call.answer(detail(call.account, call.arguments[0])); });
    router.add(Method::Delete, "/qasr/long_audio/*",
               [this](const Call& call) { call.confirm(remove(call)); });
    router.add(Method::Post, "/qasr/long_audio/ai/*", [this](const Call& call) { summarize(call); });
}

void LongRecordingApi::resume()
{
    // Any status that is not null qualifies, so failed recordings are tried again along with
    // interrupted ones, oldest first. This has to run before uploads are taken, because an upload
    // already queued is still 'processing' and would be queued twice.
    const Result<Json> unfinished =
        m_database.rows("SELECT id FROM long_recordings WHERE status IS NOT NULL ORDER BY rowid");
    for (const Json& recording : unfinished.value_or(Json::array()))
        enqueue(recording.value("id", QString()));
}

void LongRecordingApi::upload(const Call& call)
{
    // A form of a hundred megabytes takes a while to read through and to store, so both happen on another
    // thread. The body's file counts against the uploads in flight until the audio is measured; the answer,
    // which can wait for the transcript, holds on to none of it.
    const QString id = newUuidText();
    const auto stored = [this, id, reply = call.withoutBody(),
                         body = call.bodyKeeper](const Result<Form>& form) {
        if (!form)
            return reply.refuse(form.error());
        // The form, and the body's keeper, hold its audio until it is measured.
        m_recognizer.measure(form->file(), [this, id, reply, body, form](const Result<Duration>& length) {
            const Result<> added =
                length.and_then([&](Duration duration) { return add(reply.account, id, duration); });
            // Either the measuring or the insert failed. No row refers to the file then, so it is
            // removed here.
            if (!added) {
                QFile::remove(audioPath(id));
                return reply.refuse(added.error());
            }
            // The reply is put aside before the recording is queued, so that it can be found when
            // the transcript is done. The timer looks for the same entry.
            m_unansweredUploads.insert(id, reply);
            m_clock.after(kTranscriptPatience, this, [this, id] { answerUpload(id); });
            enqueue(id);
        });
    };
    // The work for the other thread captures copies and not this object, so it cannot touch the
    // members that the rest of the class uses.
    m_storing.run(
        [path = audioPath(id), contentType = call.contentType, body = call.body] {
            return Form::of(contentType, body).and_then([&](const Form& form) -> Result<Form> {
                // The language is checked before the file is written, so an upload refused for it
                // leaves no file behind.
                if (const Result<> known = Recognizer::checkLanguage(form.text("qvice_type")); !known)
                    return failure(known.error());
                return writePrivateFile(path, form.file()).map([&] { return form; });
            });
        },
        stored);
}

Result<> LongRecordingApi::add(const QString& account, const QString& id, Duration length)
{
    // The length is stored in seconds with a fraction: 1500 milliseconds become 1.5.
    return m_database.execute("INSERT INTO long_recordings (id, account, audio_duration, status) VALUES "
                              "(?, ?, ?, 'processing')",
                              {id, account, std::chrono::duration<double>(length).count()});
}

void LongRecordingApi::enqueue(const QString& id)
{
    m_queue.push_back(id);
    // A size of 1 means that nothing was running. With more, the recording in progress starts the
    // next one when it ends.
    if (m_queue.size() == 1)
        transcribeNext();
}

void LongRecordingApi::transcribeNext()
{
    // The id stays at the front until its transcription ends, because that is how enqueue knows
    // that one is running. Popping it here would let a new upload start a second transcription
    // alongside.
    const QString id = m_queue.front();
    m_recognizer.transcribeFile(audioPath(id), [this, id](const Result<QString>& text) {
        // Saving comes before answering, because the answer is read back from the table.
        saveTranscript(id, text);
        answerUpload(id);
        m_queue.pop_front();
        if (!m_queue.empty())
            transcribeNext();
    });
}

void LongRecordingApi::saveTranscript(const QString& id, const Result<QString>& text)
{
    // A failed transcription and a failed write both end up in the error branch below. If the
    // recording was deleted in the meantime, the updates match no row and change nothing.
    const Result<> saved = text.and_then([&](const QString& words) {
        return m_database.execute(
            "UPDATE long_recordings SET status = NULL, text = ?, words_count = ? WHERE id = ?",
            {words, countWords(words), id});
    });
    if (saved)
        return;
    Logger::error("Recording " + id + " was not transcribed: " + saved.error().description);
    m_database.execute("UPDATE long_recordings SET status = 'failed' WHERE id = ?", {id});
}

void LongRecordingApi::answerUpload(const QString& id)
{
    // take() removes the entry, so of the transcript and the timer only the first to come sends an
    // answer. The other gets an empty Call, whose send is not set, as does a recording queued by
    // resume. If the timer wins, the answer shows the recording without its transcript.
    if (const Call call = m_unansweredUploads.take(id); call.send)
        call.answer(detail(call.account, id));
}

Result<Json> LongRecordingApi::page(const Call& call)
{
    // toInt gives 0 for text that is not a number, which the range check then refuses. The 64-bit
    // type keeps the offset below from overflowing for the largest page number.
    const qint64 number = call.arguments[0].toInt();
    const qint64 size = call.arguments[1].toInt();
    if (number < 1 || size < 1 || size > kMaxPageSize)
        return refusal(Status::BadRequest,
                       QString("Pages count from 1, and hold 1 to %1 entries.").arg(kMaxPageSize));

    const Result<Json> count =
        m_database.rows("SELECT count(*) AS total FROM long_recordings WHERE account = ?", {call.account});
    if (!count)
        return count;
    // Rounds up: 41 entries at 20 a page give (41 + 19) / 20 = 3 pages, and 40 give 2. Without
    // entries it is 0, so has_more is false even on page 1.
    const qint64 pageCount = (count->front().value("total", 0) + size - 1) / size;
    return m_database
        .rows(kSelectRecordings + " ORDER BY rowid DESC LIMIT ? OFFSET ?",
              {call.account, size, (number - 1) * size})
        .map([&](const Json& list) {
            return Json{{"list", list}, {"page_count", pageCount}, {"has_more", number < pageCount}};
        });
}

Result<Json> LongRecordingApi::detail(const QString& account, const QString& id)
{
    return m_database.row(kSelectRecordings + " AND id = ?", {account, id}, noSuchRecording());
}

Result<> LongRecordingApi::remove(const Call& call)
{
    // Deleting the row first proves that the recording belongs to the caller. The file goes only
    // after that, and is named by the id the database returned.
    return m_database
        .row("DELETE FROM long_recordings WHERE account = ? AND id = ? RETURNING id",
             {call.account, call.arguments[0]}, noSuchRecording())
        .map([this](const Json& removed) { QFile::remove(audioPath(removed.value("id", QString()))); });
}

void LongRecordingApi::summarize(const Call& call)
{
    // This also checks that the recording is the caller's, which saveSummary relies on when it
    // updates by id alone.
    const Result<Json> recording = detail(call.account, call.arguments[0]);
    if (!recording)
        return call.refuse(recording.error());
    const QString transcript = recording->value("text", QString());
    // Without any text there is nothing to summarize, so the model is not asked.
    if (transcript.isEmpty())
        return call.answer(refusal(Status::Conflict, "The recording has no transcript."));

    m_model.ask(kSummaryTask, transcript, [this, call](const Result<QString>& answer) {
        const Result<Json> summary =
            answer.and_then([&](const QString& text) { return saveSummary(call.arguments[0], text); });
        if (!summary)
            return call.refuse(summary.error());
        // Clients read this one reply from its top level.
        Json reply = envelope(summary);
        // Copies the summary's fields beside those of the envelope, so the reply holds them at the
        // top level too.
        reply.update(*summary);
        call.send(Status::Ok, "application/json", encodeJson(reply));
    });
}

Result<Json> LongRecordingApi::saveSummary(const QString& id, const QString& answer)
{
    const Result<Summary> read = decodeJsonBytes<Summary>(jsonObjectIn(answer));
    if (!read)
        return refusal(Status::BadGateway, "The language model gave no usable summary.");

    Json summary{{"summary", read->summary}, {"keywords", read->keywords}, {"todos", read->todos}};
    setIfPresent(summary, "processed_text", read->processedText);
    // An empty topic is stored as null. A later summary replaces all three columns.
    return m_database
        .execute(
            "UPDATE long_recordings SET summary = ?, topic = nullif(?, ''), keypoints_json = ? WHERE id = ?",
            {read->summary, read->topic, QString(encodeJson(read->keywords)), id})
        .map([&summary] { return summary; });
}

} // namespace norvi::local
