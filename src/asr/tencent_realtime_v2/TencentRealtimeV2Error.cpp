/*
 * Builds the errors of the Tencent realtime v2 domain, each with a technical description and, in
 * failureReason, a text for the user. The public functions hand both to the local make, and
 * userFacingMessage reads the second one back. Server codes are put into words by a table, with
 * the service's own message added where it is fit to show.
 */
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"

#include <QMap>

namespace norvi::TencentRealtimeV2Error {

namespace {

constexpr qint64 kRegionError = 6001;

Error make(Code code, const QString& description, const QString& forUser)
{
    Error error = Error::make(kDomain, code, description);
    error.failureReason = forUser;
    return error;
}

QString serverCodeMessage(qint64 code, const QString& message)
{
    static const QMap<qint64, const char*> kMeanings{
        {4001, "invalid parameter"},
        {4002, "authentication failed"},
        {4003, "service not enabled"},
        {4004, "quota exhausted"},
        {4005, "account balance insufficient"},
        {4006, "concurrency limit exceeded"},
        {4007, "audio decoding failed"},
    };
    // Answered before the table is consulted, and without the service's message.
    if (code == kRegionError)
        return "Recognition failed: network proxy or region error 6001. Please check your proxy or VPN.";

    const QString detail = message.trimmed();
    // A message that holds a web address is left out whole, not shortened.
    const bool isShown = !detail.isEmpty() && !detail.contains("http://") && !detail.contains("https://");
    // Code 4004 with " no quota " gives "Recognition failed: quota exhausted 4004 (no quota)"; an
    // unlisted 4999 with no message gives "Recognition failed: server error 4999". The detail is
    // added after arg, so a "%1" inside it stays as it is.
    return QString("Recognition failed: %1 %2").arg(kMeanings.value(code, "server error")).arg(code)
           + (isShown ? " (" + detail + ')' : QString());
}

} // namespace

Error invalidConfiguration(const QString& message)
{
    return make(Code::invalidConfiguration, "Configuration error: " + message, "Launch failed: " + message);
}

Error invalidRequest(const QString& message)
{
    return make(Code::invalidRequest, "Request error: " + message, "Launch failed: " + message);
}

Error invalidResponse(const QString& message)
{
    return make(Code::invalidResponse, "Response error: " + message,
                "Recognition failed: abnormal response (" + message + ')');
}

Error network(const QString& message)
{
    return make(Code::network, "Network error: " + message,
                "Recognition failed: network error (" + message + ')');
}

Error server(qint64 code, const QString& message)
{
    return make(Code::server, QString("Server error (%1): ").arg(code) + message,
                serverCodeMessage(code, message));
}

Error timeout(const QString& message)
{
    return make(Code::timeout, "Timeout: " + message,
                "Recognition failed: connection timeout (" + message + ')');
}

Error sessionClosed()
{
    return make(Code::sessionClosed, "Session closed", "Recognition failed: session closed");
}

QString userFacingMessage(const Error& error)
{
    return error.failureReason;
}

} // namespace norvi::TencentRealtimeV2Error
