/*
 * Turns the network errors of Qt's replies and sockets into one small set of codes, each with a
 * fixed English sentence. The overloads for Qt's enums pass through classify() and then the
 * overload for UrlLoadingCode, where the Error is built. Qt's own message text is not read on the
 * way.
 */
#include "util/UrlLoadingError.h"

namespace norvi {

namespace {

using Code = UrlLoadingCode;

// The switch has no default label, so a compiler that checks enum switches can point out a new
// code that still lacks a sentence. Until it gets one, such a code falls through to the general
// sentence at the end.
QString describe(UrlLoadingCode code)
{
    switch (code) {
    case Code::cancelled: return "The request was cancelled.";
    case Code::badURL: return "The address is not valid.";
    case Code::timedOut: return "The request timed out.";
    case Code::unsupportedURL: return "The address is not supported.";
    case Code::cannotFindHost: return "The server could not be found.";
    case Code::cannotConnectToHost: return "Could not connect to the server.";
    case Code::networkConnectionLost: return "The network connection was lost.";
    case Code::tooManyRedirects: return "The server redirected too many times.";
    case Code::notConnectedToInternet: return "The Internet connection appears to be offline.";
    case Code::badServerResponse: return "The server sent a bad response.";
    case Code::secureConnectionFailed: return "A secure connection to the server could not be made.";
    case Code::unknown: break;
    }
    return "A network error occurred.";
}

// Proxy failures share the code of the matching direct failure, so a caller cannot tell from the
// code which of the two hosts failed.
UrlLoadingCode classify(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError: return Code::cancelled;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return Code::timedOut;
    case QNetworkReply::ProtocolUnknownError: return Code::unsupportedURL;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError: return Code::cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError: return Code::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError: return Code::networkConnectionLost;
    case QNetworkReply::TooManyRedirectsError: return Code::tooManyRedirects;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: return Code::notConnectedToInternet;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError: return Code::secureConnectionFailed;
    // Qt numbers these errors in blocks: transport and proxy errors lie below ContentAccessDenied
    // (201), content, protocol and server errors from there on. ContentNotFoundError (203) thus
    // becomes badServerResponse, while UnknownProxyError (199) becomes unknown.
    // ProtocolUnknownError lies above the bound too, and needs its own case to escape this rule.
    default: return error >= QNetworkReply::ContentAccessDenied ? Code::badServerResponse : Code::unknown;
    }
}

// Socket errors have no block for server replies, so whatever is not listed is simply unknown.
UrlLoadingCode classify(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError: return Code::timedOut;
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError: return Code::cannotFindHost;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError: return Code::cannotConnectToHost;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::ProxyConnectionClosedError: return Code::networkConnectionLost;
    case QAbstractSocket::NetworkError: return Code::notConnectedToInternet;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError: return Code::secureConnectionFailed;
    default: return Code::unknown;
    }
}

} // namespace

Error urlLoadingError(UrlLoadingCode code)
{
    return Error::make(kUrlLoadingErrorDomain, code, describe(code));
}

Error urlLoadingError(QNetworkReply::NetworkError error)
{
    // classify() returns a UrlLoadingCode, which selects the first overload, so this is no
    // recursion.
    return urlLoadingError(classify(error));
}

Error urlLoadingError(QAbstractSocket::SocketError error)
{
    return urlLoadingError(classify(error));
}

} // namespace norvi
