#pragma once

#include "local_service/http/Router.h"
#include "util/BackgroundQueue.h"
#include "util/Clock.h"

#include <QHash>

#include <deque>

namespace norvi::local {

class Database;
class LanguageModel;
class Recognizer;

/// Long recordings. An upload is stored first and transcribed in the background, one at a time, since that
/// can take far longer than a client waits. Until then its status is "processing"; a finished one has none.
class LongRecordingApi : public QObject {
public:
    LongRecordingApi(Database& database, Recognizer& recognizer, LanguageModel& model, Clock& clock,
                     QString folder);

    void addRoutes(Router& router);
    /// Takes up the transcriptions that an earlier run left unfinished.
    void resume();

private:
    void upload(const Call& call);
    /// The recording, once its audio is stored.
    Result<> add(const QString& account, const QString& id, Duration length);
    void enqueue(const QString& id);
    void transcribeNext();
    void saveTranscript(const QString& id, const Result<QString>& text);
    void answerUpload(const QString& id);

    Result<Json> page(const Call& call);
    Result<Json> detail(const QString& account, const QString& id);
    Result<> remove(const Call& call);
    void summarize(const Call& call);
    Result<Json> saveSummary(const QString& id, const QString& answer);

    QString audioPath(const QString& id) const { return m_folder + '/' + id; }

    Database& m_database;
    Recognizer& m_recognizer;
    LanguageModel& m_model;
    Clock& m_clock;
    const QString m_folder;
    /// The first is being transcribed.
    std::deque<QString> m_queue;
    QHash<QString, Call> m_unansweredUploads;
    /// Last, so that its work is done before what it reports to is gone.
    BackgroundQueue m_storing;
};

} // namespace norvi::local
