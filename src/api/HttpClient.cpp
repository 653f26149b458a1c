#include "api/HttpClient.h"

#include "api/HttpTransfer.h"

#include <QNetworkAccessManager>

namespace norvi {

HttpTask::HttpTask(HttpTransfer* transfer)
    : m_transfer(transfer)
{
}

bool HttpTask::isRunning() const
{
    const auto* transfer = qobject_cast<HttpTransfer*>(m_transfer);
    return transfer && transfer->isRunning();
}

void HttpTask::cancel() const
{
    if (auto* transfer = qobject_cast<HttpTransfer*>(m_transfer))
        transfer->fail(UrlLoadingCode::cancelled);
}

HttpClient::HttpClient(Clock& clock)
    : m_clock(clock)
{
}

HttpClient::~HttpClient() = default;

HttpTask HttpClient::send(HttpRequest request, Completion<HttpResponse> done)
{
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return HttpTask(new HttpTransfer(*m_network, m_clock, std::move(request), std::move(done), &m_transfers));
}

} // namespace norvi
