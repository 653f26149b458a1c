/*
 * Carries requests and reports between a WebPage and the view that runs the engine. Requests leave
 * as signals; reports arrive through the invokable methods, which update the loading state and
 * emit the page's signals. attach brings in the view and starts the first load. Each evaluation
 * with a completion waits in m_evaluations under its number until evaluated answers it or detach
 * fails it.
 */
#include "ui/web/WebEngineLink.h"

#include "config/ServiceAddresses.h"
#include "ui/kit/AccessibleControls.h"
#include "ui/web/WebEngineSetup.h"
#include "ui/web/WebScripts.h"
#include "util/Lifetime.h"
#include "util/UrlLoadingError.h"

#include <QQuickItem>

namespace norvi {

namespace {

// Limits the time without progress, not the length of the whole load.
constexpr auto kStallLimit = 15s;

// The numbers here are the engine's error codes.
constexpr int kAborted = -3;

UrlLoadingCode loadingCodeOf(int code)
{
    switch (code) {
    case -7:
    case -118: return UrlLoadingCode::timedOut;
    case -100:
    case -101:
    case -324: return UrlLoadingCode::networkConnectionLost;
    case -102:
    case -109: return UrlLoadingCode::cannotConnectToHost;
    case -105:
    case -137: return UrlLoadingCode::cannotFindHost;
    case -106: return UrlLoadingCode::notConnectedToInternet;
    case -310: return UrlLoadingCode::tooManyRedirects;
    case -320:
    case -379: return UrlLoadingCode::badServerResponse;
    // Integer division drops the remainder, so -200 to -299 all give -2: -201 counts as a failed
    // secure connection.
    default: return code / 100 == -2 ? UrlLoadingCode::secureConnectionFailed : UrlLoadingCode::unknown;
    }
}

Error noPage()
{
    return Error::make(kWebPageErrorDomain, WebPageCode::noPage, "The page is not there to run the script.");
}

// An outcome that is no JSON object, such as the empty one that evaluate passes without a view,
// means noPage. {"value": 3} gives 3, an "error" entry fails with its text, and an object with
// neither gives null.
Result<Json> resultOf(const QVariant& outcome)
{
    const Result<Json> reply = parseJson(outcome.toString().toUtf8());
    if (!reply || !reply->is_object())
        return failure(noPage());
    if (const auto error = reply->find("error"); error != reply->end())
        return failure(Error::make(kWebPageErrorDomain, WebPageCode::scriptFailed, textOf(*error)));
    return reply->value("value", Json());
}

} // namespace

WebEngineLink::WebEngineLink(WebPage& page, WebPageOptions options, Clock& clock)
    : QObject(&page)
    , m_page(page)
    , m_options(std::move(options))
    , m_stallTimer(clock)
{
}

QVariant WebEngineLink::viewProperty(const char* name) const
{
    return m_view ? m_view->property(name) : QVariant();
}

void WebEngineLink::load(const QUrl& url)
{
    emit loadRequested(url);
}

void WebEngineLink::evaluate(const QString& expression, Completion<Json> completion)
{
    const int id = ++m_lastEvaluation;
    // Stored before the signal, so that even an immediate answer finds it. Without a completion
    // nothing is stored, and evaluated ignores the answer.
    if (completion)
        m_evaluations.emplace(id, std::move(completion));
    if (m_view)
        emit evaluationRequested(id, evaluationScript(m_options.address, expression));
    else
        evaluated(id, {});
}

QString WebEngineLink::bridgeScript() const
{
    return norvi::bridgeScript(m_options);
}

QString WebEngineLink::relayScript() const
{
    return norvi::relayScript(m_options.address);
}

void WebEngineLink::attach(QObject* view, QObject* profile)
{
    // The header must be arranged before the first load. If the plugin is missing, this ends with
    // noEngine and no view, and the address is not requested.
    if (!m_options.authorization.isEmpty() && !installAuthorization(*profile))
        return engineMissing();
    m_view = view;
    m_hasDocument = false;
    if (auto* item = qobject_cast<QQuickItem*>(view))
        installAccessibleWebView(*item);
    connect(view, &QObject::destroyed, this, &WebEngineLink::detach);
    load(m_options.address);
}

void WebEngineLink::engineMissing()
{
    fail(Error::make(kWebPageErrorDomain, WebPageCode::noEngine, "The web engine is not installed."));
}

// Decides whether a navigation may go on, and tracks whether it carries the header. A main-frame
// redirect is announced to the page even when it is then turned into a detour.
bool WebEngineLink::allows(const QUrl& url, bool isMainFrame, bool isRedirect)
{
    const WebNavigation navigation{url, isMainFrame, isRedirect};
    // A rule given in the options replaces the own-origin check entirely; the list of schemes
    // below applies either way.
    if (!(m_options.allowsNavigation ? m_options.allowsNavigation(navigation) : isOwn(url)))
        return false;
    if (!QStringList{"http", "https", "qrc", "about", "blob", "data"}.contains(url.scheme()))
        return false; // the engine would hand it to the system's opener
    if (!isMainFrame)
        return true;
    if (!isRedirect) {
        // Only a new navigation to the first address gets the header. For "/start", "/start#top"
        // still matches, while "/start?a=1" does not.
        m_isAuthorized =
            !m_options.authorization.isEmpty() && url.matches(m_options.address, QUrl::RemoveFragment);
        return true;
    }
    emit m_page.redirected(url);
    if (!m_isAuthorized || isOwn(url))
        return true;
    // The engine would take the header along. So this navigation ends here, and a new one follows it.
    m_isAuthorized = false;
    // loadEnded picks this up when the refused navigation ends. The new load is no redirect and
    // goes to another origin, so m_isAuthorized stays false for it.
    m_detour = url;
    return false;
}

void WebEngineLink::loadStarted()
{
    m_isLoading = true;
    // Needs m_isLoading already set, or the stall timer would not start.
    loadProgressed();
    emit m_page.loadStarted();
}

void WebEngineLink::loadProgressed()
{
    if (!m_isLoading)
        return;
    m_stallTimer.start(kStallLimit, [this] {
        // fail clears m_isLoading before the stop is requested, so the loadEnded that follows is
        // ignored and the page hears of one failure, a timeout.
        fail(urlLoadingError(UrlLoadingCode::timedOut));
        emit stopRequested();
    });
}

void WebEngineLink::loadEnded(bool succeeded, int code)
{
    if (!std::exchange(m_isLoading, false))
        return;
    m_stallTimer.stop();
    if (const QUrl detour = std::exchange(m_detour, {}); !detour.isEmpty()) {
        // Queued, so that the new load does not begin inside the engine's report on the old one.
        // The page gets no finish or failure for the refused part.
        QMetaObject::invokeMethod(
            this, [this, detour] { load(detour); }, Qt::QueuedConnection);
    } else if (succeeded || code > 0) { // a server's own error page, whatever its status, has loaded
        m_hasDocument = true;
        emit m_page.loadFinished(code);
    } else if (code == kAborted && m_hasDocument) {
        // m_hasDocument stays true here. Without an earlier document, the same code falls through
        // to a failure as cancelled.
        emit m_page.loadAbandoned();
    } else {
        fail(urlLoadingError(code == kAborted ? UrlLoadingCode::cancelled : loadingCodeOf(code)));
    }
}

void WebEngineLink::chooseFile()
{
    if (m_options.chooseFile)
        m_options.chooseFile(tiedTo(this, [this](const QString& path) { emit fileChosen(path); }));
    else
        emit fileChosen({});
}

void WebEngineLink::receive(const QString& message)
{
    const Result<Json> posted = parseJson(message.toUtf8());
    // Malformed messages and unknown handler names are dropped silently.
    if (!posted || !posted->is_object())
        return;
    const QString handler = textOf(posted->value("handler", Json()));
    const Json body = posted->value("body", Json());
    if (handler == kConsoleHandler)
        emit m_page.consoleMessage(textOf(body));
    else if (m_options.messageHandlers.contains(handler))
        emit m_page.messageReceived(handler, body);
}

void WebEngineLink::evaluated(int id, const QVariant& outcome)
{
    // Taken out of the map before it is called, so a completion runs at most once and may itself
    // start another evaluation.
    if (const auto pending = m_evaluations.extract(id))
        pending.mapped()(resultOf(outcome));
}

bool WebEngineLink::isOwn(const QUrl& url) const
{
    return m_options.address.scheme() == "qrc" ? url.scheme() == "qrc" : isSameOrigin(url, m_options.address);
}

bool WebEngineLink::installAuthorization(QObject& profile)
{
    RequestHook* hook = loadRequestHook();
    if (!hook)
        return false;
    // Asked at request time, not at installation, so it follows the current m_isAuthorized. The
    // QPointer covers a profile that outlives this link.
    hook->install(profile, [link = QPointer(this)](const QUrl& url) {
        return link && link->m_isAuthorized && link->isOwn(url) ? link->m_options.authorization
                                                                : QByteArray();
    });
    return true;
}

void WebEngineLink::fail(const Error& error)
{
    m_isLoading = false;
    // An abort after a failure therefore counts as a failure too, not as a return to an earlier
    // document.
    m_hasDocument = false;
    emit m_page.loadFailed(error);
}

void WebEngineLink::detach()
{
    // A QPointer is already null when its object emits destroyed, so a view found here was
    // attached later.
    if (m_view)
        return; // another view has taken over
    m_isLoading = false;
    m_stallTimer.stop();
    // The map is emptied first, so a completion that calls evaluate does not change what is being
    // iterated; with no view, that call fails at once.
    for (const auto& [id, completion] : std::exchange(m_evaluations, {}))
        completion(failure(noPage()));
}

} // namespace norvi
