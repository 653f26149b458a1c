/*
 * Joins the parts of the service and starts them. The constructor hands them the shared database,
 * recognizer and language model and collects their routes in one router, which the gate consults.
 * `start` then goes through database, credentials, port and unfinished recordings; the first
 * failure skips the rest and is returned.
 */
#include "local_service/LocalService.h"

#include "local_service/api/Site.h"

namespace norvi::local {

LocalService::LocalService(Clock& clock, const QString& dataFolder, AccountApi::ShowCode showCode)
    : m_database(dataFolder + "/service.sqlite")
    , m_recognizer(clock)
    , m_languageModel(clock)
    , m_groups(m_database)
    , m_accounts(m_database, m_groups, clock, std::move(showCode))
    , m_hotWords(m_database)
    , m_dictations(m_database, m_recognizer)
    , m_writing(m_groups, m_recognizer, m_languageModel)
    , m_longRecordings(m_database, m_recognizer, m_languageModel, clock, dataFolder + "/recordings")
    , m_speech(m_credentials, m_recognizer, clock)
    , m_router([this](const QByteArray& token) { return m_accounts.accountOf(token); })
    , m_gate(clock, m_router, std::bind_front(&SpeechEndpoint::accept, &m_speech),
             {.descriptors = Gate::descriptorsForConnections(), .spoolFolder = dataFolder + "/incoming"})
{
    m_accounts.addRoutes(m_router);
    m_groups.addRoutes(m_router);
    m_hotWords.addRoutes(m_router);
    m_dictations.addRoutes(m_router);
    m_writing.addRoutes(m_router);
    m_longRecordings.addRoutes(m_router);
    addSiteRoutes(m_router);
}

Result<> LocalService::start(quint16 port)
{
    return m_database.open()
        .and_then([this] { return SpeechCredentials::loadOrMake(m_database); })
        .and_then([this, port](const SpeechCredentials& credentials) {
            // Set before the port opens, so that no client can connect while the credentials are
            // still empty.
            m_credentials = credentials;
            return m_gate.open(port);
        })
        .map([this] { m_longRecordings.resume(); });
}

QString LocalService::origin(const QString& scheme) const
{
    // Asks the gate for the port, so after a start with port 0 this names the one really taken.
    return QString("%1://%2:%3").arg(scheme, m_gate.serverAddress().toString()).arg(m_gate.serverPort());
}

} // namespace norvi::local
