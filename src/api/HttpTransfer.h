/*
 * Declares the object that carries one request to its single completion, holding the request, the
 * callback and the reply in flight.
 */
#pragma once

#include "api/HttpClient.h"
#include "util/UrlLoadingError.h"

namespace norvi {

/// One request of `HttpClient`, through all its redirects. It deletes itself once it has completed.
class HttpTransfer : public QObject {
    Q_OBJECT

public:
    HttpTransfer(QNetworkAccessManager& network, Clock& clock, HttpRequest request,
                 Completion<HttpResponse> done, QObject* parent);
    ~HttpTransfer() override;

    bool isRunning() const { return m_done != nullptr; }
    void fail(UrlLoadingCode code);

private:
    void start();
    void restartIdleTimer();
    void readReply();
    void followRedirect(int status, const QUrl& target);
    void dropReply();
    void complete(Result<HttpResponse> result);

    QNetworkAccessManager& m_network;
    // Rewritten at each redirect: address, and where needed method, headers and body.
    HttpRequest m_request;
    // Empty once the transfer has completed.
    Completion<HttpResponse> m_done;
    QNetworkReply* m_reply = nullptr;
    Timer m_idleTimer;
    // Stays unstarted when the request has no total limit.
    Timer m_totalTimer;
    int m_redirects = 0;
};

} // namespace norvi
