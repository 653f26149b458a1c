/*
 * Declares the object that owns every part of the local service for as long as it runs. Construct
 * it, call `start`, and only then use `origin` and `credentials`, which have nothing real to give
 * before.
 */
#pragma once

#include "local_service/Database.h"
#include "local_service/api/AccountApi.h"
#include "local_service/api/DictationApi.h"
#include "local_service/api/GroupApi.h"
#include "local_service/api/HotWordApi.h"
#include "local_service/api/LanguageModel.h"
#include "local_service/api/LongRecordingApi.h"
#include "local_service/api/WritingApi.h"
#include "local_service/http/Gate.h"
#include "local_service/http/Router.h"
#include "local_service/speech/Recognizer.h"
#include "local_service/speech/SpeechEndpoint.h"

namespace norvi::local {

/// The account service, the web site and both speech services, on one loopback port.
class LocalService {
public:
    LocalService(Clock& clock, const QString& dataFolder, AccountApi::ShowCode showCode);

    /// Port 0 takes a free one.
    Result<> start(quint16 port);

    /// Such as "ws://127.0.0.1:40123".
    QString origin(const QString& scheme) const;
    const SpeechCredentials& credentials() const { return m_credentials; }
    const Recognizer& recognizer() const { return m_recognizer; }

private:
    // Members are constructed in this order and destroyed in reverse. The database comes first
    // because the APIs below are built on it; the gate comes last, so it goes before the router
    // and the speech endpoint that it calls.
    Database m_database;
    SpeechCredentials m_credentials;
    Recognizer m_recognizer;
    LanguageModel m_languageModel;
    GroupApi m_groups;
    AccountApi m_accounts;
    HotWordApi m_hotWords;
    DictationApi m_dictations;
    WritingApi m_writing;
    LongRecordingApi m_longRecordings;
    SpeechEndpoint m_speech;
    Router m_router;
    Gate m_gate;
};

} // namespace norvi::local
