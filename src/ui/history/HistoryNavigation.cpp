/*
 * Switches the web view between the list and the detail page and supplies each with data once it
 * is there. The current Visit holds the detail data and is also the context for timers, signals
 * and replies, so replacing it cancels whatever belonged to the previous stay. A recording from
 * the server is shown with its known data first and again when the full detail arrives. Callbacks
 * read m_visit, which always points to a Visit: it is created with the object and only ever
 * replaced.
 */
#include "ui/history/HistoryNavigation.h"

#include "ui/history/BridgeLog.h"
#include "util/Lifetime.h"

namespace norvi {

namespace {

constexpr auto kDetailPushDelay = 800ms;
constexpr auto kListPushDelay = 500ms;

// The outer parentheses make the function an expression to which the arguments can be appended. If
// the page has not defined updateDetailData yet, one more attempt follows after 500 ms, and that
// one gives up silently.
constexpr auto kUpdateDetailPatiently = R"((detail => {
    if (window.updateDetailData) {
        window.updateDetailData(detail);
    } else {
        console.log('[WebBridge] updateDetailData function not found, waiting...');
        setTimeout(() => window.updateDetailData?.(detail), 500);
    }
}))";

} // namespace

HistoryNavigation::HistoryNavigation(WebHistoryBridge& bridge, HistoryPages pages)
    : m_bridge(bridge)
    , m_pages(std::move(pages))
{
}

void HistoryNavigation::handleShowDetail(const QString& id)
{
    if (const std::optional<LongRecordingSession> session = m_bridge.manager().session(id)) {
        printBridge("Showing detail for session: " + id);
        m_bridge.showDetailInWeb(*session);
    }
}

void HistoryNavigation::handleGoBack()
{
    printBridge("Going back to list view");
    // Stays within the loaded page and keeps the visit. There is no `?.` here, so a page without
    // this function causes an error for the log.
    m_bridge.page().call("window.showListView", {}, printOutcome("Error navigating back: "));
}

void HistoryNavigation::handleNavigateToDetail(const QString& id)
{
    printBridge("Navigating to detail page for session: " + id);
    // Checked before anything changes, so without a detail page the current page and visit remain
    // as they are.
    if (m_pages.detail.isEmpty())
        return printBridge("ERROR: Cannot find recording_detail.html");
    printBridge("Loading detail page from: " + m_pages.detail.path());
    m_bridge.page().load(m_pages.detail);

    // Destroys the previous visit, and with it the timers, connections and replies tied to it,
    // which would otherwise push another recording's data.
    m_visit = std::make_unique<Visit>();
    m_visit->session = m_bridge.findSessionData(id);
    // Sends what the visit holds when the timer fires, so detail that arrives within the 800 ms is
    // included.
    m_bridge.clock().after(kDetailPushDelay, m_visit.get(), [this] { sendDetailDataToWeb(); });
    // What is sent before the page has loaded goes to the one that it replaces.
    connect(&m_bridge.page(), &WebPage::loadFinished, m_visit.get(), [this] { sendDetailDataToWeb(); });

    // An unknown id leaves the visit without a session, and a local recording is complete already.
    // Only a server's recording needs a request.
    if (!m_visit->session)
        printBridge("Session not found: " + id);
    else if (m_visit->session->isLocal)
        printBridge("Found local session: " + id);
    else
        fetchDetail(id);
}

void HistoryNavigation::handleNavigateToList()
{
    printBridge("Navigating back to list page");
    if (m_pages.list.isEmpty())
        return;
    // An empty visit ends the stay on the detail page, so that late replies for it are dropped.
    m_visit = std::make_unique<Visit>();
    m_bridge.page().load(m_pages.list);
    m_bridge.clock().after(kListPushDelay, this, [this] { m_bridge.sendCombinedDataToWeb(); });
}

void HistoryNavigation::handleRefreshDetail(const std::optional<QString>& id)
{
    if (!id)
        return printBridge("Refresh detail: no sessionId");
    printBridge("Refreshing detail for session: " + *id);
    const std::optional<WebSessionData> known = m_bridge.findSessionData(*id);
    if (!known)
        return printBridge("Session not found for refresh: " + *id);
    // Local data is current as it stands, so the page is answered without a request.
    if (known->isLocal)
        return sendRefreshedDetailToWeb(*known);

    // Keeps a copy of the known data, so that the page gets an answer even when the server fails.
    const auto send = [this, known = *known](const Result<LongAudioDetail>& detail) {
        if (!detail) {
            printBridge("Failed to refresh server detail: " + detail.error().description);
            return sendRefreshedDetailToWeb(known);
        }
        printBridge("Server detail refreshed successfully");
        m_bridge.server().setOpened(*detail);
        sendRefreshedDetailToWeb(convertServerDetail(*detail, true));
    };
    // Tied to the visit: once the user has moved on, the reply is ignored.
    m_bridge.service().getLongAudioDetail(*id, tiedTo(m_visit.get(), send));
}

void HistoryNavigation::handleLoadMore()
{
    printBridge("Loading more data");
    const ServerHistory& server = m_bridge.server();
    // Ignored after the last page and during a load. With page 2 loaded and more to come, page 3
    // is requested.
    if (server.hasMorePages() && !server.isLoadingHistory())
        m_bridge.loadServerHistory(server.currentPage() + 1);
}

void HistoryNavigation::fetchDetail(const QString& id)
{
    printBridge("Found server session: " + id + ", will fetch detailed data");
    // Keeps the entry findable even if a reload of the list no longer contains it.
    if (const std::optional<LongAudioItem> entry = m_bridge.server().find(id))
        m_bridge.server().setOpened(*entry);

    const auto send = [this](const Result<LongAudioDetail>& detail) {
        // The page keeps the data from the list, which is pushed independently of this reply.
        if (!detail)
            return printBridge("Failed to get server detail: " + detail.error().description);
        printBridge("Got server detail for session: " + detail->id);
        m_bridge.server().setOpened(*detail);
        // Stored before sending, because sendDetailDataToWeb reads the visit. A later loadFinished
        // then sends the full detail too.
        m_visit->session = convertServerDetail(*detail, false);
        sendDetailDataToWeb();
    };
    m_bridge.service().getLongAudioDetail(id, tiedTo(m_visit.get(), send));
}

void HistoryNavigation::sendDetailDataToWeb()
{
    const std::optional<WebSessionData>& session = m_visit->session;
    // An explicit null tells the page that there is no such recording.
    if (!session)
        return m_bridge.page().evaluate("window.updateDetailData?.(null)");
    m_bridge.page().call(kUpdateDetailPatiently, {detailObject(*session)},
                         printOutcome("Error sending detail data: ", "Detail data sent successfully"));
}

void HistoryNavigation::sendRefreshedDetailToWeb(const WebSessionData& session)
{
    // Stored as well as sent, so that a push after a reload of the page does not bring back older
    // data.
    m_visit->session = session;
    m_bridge.page().call(
        "window.onDetailRefreshed?.", {detailObject(session)},
        printOutcome("Error sending refreshed detail: ", "Refreshed detail sent successfully"));
}

} // namespace norvi
