/*
 * Runs one HTTP request from its first sending to a single completion. The constructor sends at
 * once; the reply's signals then either restart the idle timer or lead to `readReply`, which
 * completes or goes on to a redirect target. Replies, failures and timeouts all end in `complete`,
 * which empties `m_done`, and that empty callback marks the transfer as over.
 */
#include "api/HttpTransfer.h"

#include "config/ServiceAddresses.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cerrno>
#include <utility>

namespace norvi {

namespace {

// Sixteen redirects are followed; the seventeenth fails.
constexpr int kMaxRedirects = 16;

/// Qt counts the statuses 4xx and 5xx as errors too, though their bodies are there to read.
bool isTransportFailure(const QNetworkReply& reply)
{
    // Qt numbers connection and proxy errors up to 199, `UnknownProxyError`. A 404 comes as 203
    // and so counts as a response, while a connection lost in mid-body has a status but a low
    // error number, and fails.
    const QNetworkReply::NetworkError error = reply.error();
    return !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
           || (error != QNetworkReply::NoError && error <= QNetworkReply::UnknownProxyError)
           || error == QNetworkReply::ProtocolFailure;
}

Error transportError(const QNetworkReply& reply)
{
    // A forbidden connection has no code of its own in Qt.
    if (reply.errorString() == QCoreApplication::translate("QNativeSocketEngine", "Permission denied"))
        return {kPosixErrorDomain, EPERM, "The operation is not permitted."};
    return urlLoadingError(reply.error());
}

} // namespace

HttpTransfer::HttpTransfer(QNetworkAccessManager& network, Clock& clock, HttpRequest request,
                           Completion<HttpResponse> done, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_request(std::move(request))
    , m_done(std::move(done))
    , m_idleTimer(clock)
    , m_totalTimer(clock)
{
    // Started once, not per redirect, so the limit spans the whole chain.
    if (m_request.totalLimit)
        m_totalTimer.start(*m_request.totalLimit, [this] { fail(UrlLoadingCode::timedOut); });
    start();
}

HttpTransfer::~HttpTransfer()
{
    dropReply();
}

void HttpTransfer::fail(UrlLoadingCode code)
{
    complete(failure(urlLoadingError(code)));
}

void HttpTransfer::start()
{
    QNetworkRequest request(m_request.url);
    for (const auto& [name, value] : m_request.headers.asKeyValueRange())
        request.setRawHeader(name, value.simplified()); // a line break would start a field of its own

    const bool hasBody = !m_request.body.isEmpty() || m_request.method == "POST";
    m_reply = hasBody ? m_network.sendCustomRequest(request, m_request.method, m_request.body)
                      : m_network.sendCustomRequest(request, m_request.method);

    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::readReply);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::restartIdleTimer);
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        restartIdleTimer();
        // Qt gives a total of -1 when the size is unknown, and 0 of 0 would divide to NaN. 512 of
        // 2048 reports 0.25.
        if (m_request.onUploadProgress && total > 0)
            m_request.onUploadProgress(double(sent) / double(total));
    });
    // Without this, a server that never sends a byte would not time out.
    restartIdleTimer();
}

void HttpTransfer::restartIdleTimer()
{
    m_idleTimer.start(m_request.idleLimit, [this] { fail(UrlLoadingCode::timedOut); });
}

void HttpTransfer::readReply()
{
    if (isTransportFailure(*m_reply))
        return complete(failure(transportError(*m_reply)));

    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = QUrl::fromEncoded(m_reply->rawHeader("Location"));
    // A 3xx without Location, such as 304, completes as an ordinary response.
    if (status / 100 == 3 && !location.isEmpty())
        return followRedirect(status, m_request.url.resolved(location));
    complete(HttpResponse{status, m_reply->readAll()});
}

void HttpTransfer::followRedirect(int status, const QUrl& target)
{
    if (++m_redirects > kMaxRedirects)
        return fail(UrlLoadingCode::tooManyRedirects);
    const bool staysOnLoopback = target.scheme() == "http" && isLoopback(target) && isLoopback(m_request.url);
    if (target.scheme() != "https" && !staysOnLoopback)
        return fail(UrlLoadingCode::secureConnectionFailed);

    // Must run while `m_request.url` is still the old address. The header does not come back if a
    // later redirect returns to the first origin.
    if (!isSameOrigin(target, m_request.url))
        m_request.headers.remove(kAuthorizationHeader);
    // A POST answered with 302 goes on as a GET without body; a PUT with 302, or any method with
    // 307 or 308, keeps both.
    if (status == 303 || (status < 303 && m_request.method == "POST")) {
        m_request.method = "GET";
        m_request.body.clear();
        m_request.headers.remove(kContentTypeHeader);
    }
    m_request.url = target;
    dropReply();
    start();
}

void HttpTransfer::dropReply()
{
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        // `abort` emits `finished` at once, which would call `readReply` with `m_reply` already
        // null.
        reply->disconnect(this);
        reply->abort();
        // This can run inside one of the reply's own signals, so it must not be deleted directly.
        reply->deleteLater();
    }
}

void HttpTransfer::complete(Result<HttpResponse> result)
{
    // Taken out first, so a second ending finds nothing to call and `isRunning` is already false
    // when `done` runs.
    const Completion<HttpResponse> done = std::exchange(m_done, nullptr);
    if (!done)
        return;
    m_idleTimer.stop();
    m_totalTimer.stop();
    dropReply();
    deleteLater();
    done(std::move(result));
}

} // namespace norvi
