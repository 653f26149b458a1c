#pragma once

#include "util/Error.h"

#include <QAbstractSocket>
#include <QNetworkReply>

namespace norvi {

inline constexpr auto kUrlLoadingErrorDomain = "URLLoadingErrorDomain";

enum class UrlLoadingCode {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    tooManyRedirects = -1007,
    notConnectedToInternet = -1009,
    badServerResponse = -1011,
    secureConnectionFailed = -1200,
};

/// A failure of the transport, in fixed words: Qt's own can quote the address and any secret in it.
Error urlLoadingError(UrlLoadingCode code);
Error urlLoadingError(QNetworkReply::NetworkError error);
Error urlLoadingError(QAbstractSocket::SocketError error);

} // namespace norvi
