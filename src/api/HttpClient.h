#pragma once

#include "util/Clock.h"
#include "util/Error.h"

#include <QMap>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;

namespace norvi {

class HttpTransfer;

inline constexpr auto kAuthorizationHeader = "Authorization";
inline constexpr auto kContentTypeHeader = "Content-Type";
inline constexpr auto kJsonContentType = "application/json";

/// With the code EPERM: the system forbids Norvi the network.
inline constexpr auto kPosixErrorDomain = "POSIXErrorDomain";

using HttpHeaders = QMap<QByteArray, QByteArray>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    /// The longest time without a byte sent or received.
    Duration idleLimit = 60s;
    std::optional<Duration> totalLimit;
    /// Is told the fraction of the body that was sent.
    std::function<void(double)> onUploadProgress;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

/// A handle on a transfer. Dropping it leaves the transfer running.
class HttpTask {
public:
    HttpTask() = default;
    explicit HttpTask(HttpTransfer* transfer);

    bool isRunning() const;
    /// Completes a running transfer at once, as `UrlLoadingCode::cancelled`.
    void cancel() const;

private:
    QPointer<QObject> m_transfer;
};

/// The HTTP transport. Any status is a response; a failure is a `urlLoadingError`, which names no address.
/// Redirects are followed, but never from HTTPS down to HTTP, and Authorization stays with its origin.
/// Qt sends a request again when its connection closes before the first byte of a reply; nothing else does.
class HttpClient {
public:
    explicit HttpClient(Clock& clock);
    /// Drops the running transfers without completing them.
    ~HttpClient();

    /// `done` is never called before this returns.
    HttpTask send(HttpRequest request, Completion<HttpResponse> done);

private:
    Clock& m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QObject m_transfers;
};

} // namespace norvi
