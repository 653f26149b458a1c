#pragma once

#include "local_service/http/Router.h"

namespace norvi::local {

class Database;
class Form;
class Recognizer;

/// The record of each dictation, which the word total adds up, and the recognition of a dictation's file.
class DictationApi {
public:
    DictationApi(Database& database, Recognizer& recognizer);

    void addRoutes(Router& router);

private:
    Result<> record(const Call& call);
    void recognize(const Call& call);
    Result<Json> recordRecognition(const QString& account, const Form& form, QString text);

    Database& m_database;
    Recognizer& m_recognizer;
};

} // namespace norvi::local
