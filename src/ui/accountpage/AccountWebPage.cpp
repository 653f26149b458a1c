/*
 * Shows the site's account page in a web view, carries out what the page asks for, and logs its
 * events. Page messages enter through receive(), which queues them for handleWebAction(); that
 * emits a signal or opens a link. Links from messages, new-window requests and intercepted
 * navigations meet in openExternalURLOnce(), which remembers the last opened address and its time
 * to drop repeats. The load events share m_isCommitted, which decides how a failure is worded.
 */
#include "ui/accountpage/AccountWebPage.h"

#include "ui/accountpage/Redaction.h"
#include "ui/web/WebScripts.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <QDesktopServices>

namespace norvi {

namespace {

// Compared with a strict less-than, so a repeat exactly 3 seconds later opens again.
constexpr auto kRepeatWindow = 3s;

QUrl accountAddress(QUrl site, const QString& tab)
{
    // Replaces whatever path the site address has; a tab of "billing" gives /account?tab=billing,
    // and an empty tab adds no query.
    site.setPath("/account");
    if (!tab.isEmpty())
        site.setQuery("tab=" + tab);
    return site;
}

bool isWebAddress(const QUrl& url)
{
    // QUrl keeps schemes in lower case, so a link written with HTTPS matches too.
    return url.scheme() == "http" || url.scheme() == "https";
}

} // namespace

AccountWebPage::AccountWebPage(const QUrl& site, const QString& token, const QString& initialTab,
                               Clock& clock)
    : AccountWebPage(accountAddress(site, initialTab), token, clock)
{
}

// The base is built before m_token and m_clock, so the navigation callback must not run until
// construction is over: allows() reaches both through openExternalURLOnce(). An empty token yields
// an empty authorization rather than a bare "Bearer ".
AccountWebPage::AccountWebPage(const QUrl& address, const QString& token, Clock& clock)
    : WebPage({.address = address,
               .authorization = token.isEmpty() ? QByteArray() : "Bearer " + token.toUtf8(),
               .messageHandlers = {"lumoraApp"},
               .consolePrefixes = {"[LOG] ", "[WARN] ", "[ERR] "},
               .startScript = webResource("account.js"),
               .startData = {{"token", token}, {"platform", kOsType}},
               .allowsNavigation = [this](const WebNavigation& navigation) { return allows(navigation); },
               .dialogTitle = "Norvi Account"},
              clock)
    , m_token(token)
    , m_clock(clock)
{
    const QString length = QString::number(token.size());
    Logger::info("[AccountWeb Native] makeNSView 初始化，传入 Token 长度: " + length);
    Logger::info("[AccountWeb Native] loadPage 发起请求: " + address.toString()
                 + ", 附加 Token 长度: " + length);

    connect(this, &WebPage::messageReceived, this,
            [this](const QString&, const Json& body) { receive(body); });
    connect(this, &WebPage::newWindowRequested, this, &AccountWebPage::openExternalURLOnce);
    logEvents();
}

bool AccountWebPage::allows(const WebNavigation& navigation)
{
    const QUrl& url = navigation.url;
    // path() leaves out the query, so /files/Bill.PDF?v=2 also counts as a PDF. Such links leave
    // the page even when openExternalURLOnce() then refuses their scheme.
    if (url.scheme() == "mailto" || url.path().endsWith(".pdf", Qt::CaseInsensitive)) {
        openExternalURLOnce(url);
        return false;
    }
    return url.scheme() != "qrc";
}

// Drops a message that is not an object or has no string action. The queued call holds its own
// copies of the action and the message, because these references end with this call.
void AccountWebPage::receive(const Json& message)
{
    if (!message.is_object() || !message.value("action", Json()).is_string())
        return;
    const QString action = textOf(message["action"]);
    log("[AccountWeb Action] 收到网页指令: " + action + ", 数据: " + textOf(message));
    // Not from inside the engine's call: an action may close the view.
    QMetaObject::invokeMethod(
        this, [this, action, message] { handleWebAction(action, message); }, Qt::QueuedConnection);
}

void AccountWebPage::handleWebAction(const QString& action, const Json& message)
{
    if (action == "closeWindow") {
        emit dismissRequested();
    } else if (action == "passwordChanged") {
        emit passwordChanged();
    } else if (action == "openExternalUrl") {
        // A missing or non-string url is ignored without a log line.
        if (const Json url = message.value("url", Json()); url.is_string())
            openExternalURLOnce(textOf(url));
    } else {
        log("[AccountWeb Action] 未知操作: " + action);
    }
}

void AccountWebPage::openExternalURLOnce(const QUrl& url)
{
    if (!url.isValid())
        return;
    if (!isWebAddress(url) && url.scheme() != "mailto")
        return log("[AccountWeb] Refused a link of the scheme: " + url.scheme());
    // Opened at 0 s, the same address is skipped at 2 s and opens again at 3.5 s, since a skip
    // does not renew the time. Only the last address is kept, so A, B, A in quick succession opens
    // three times. Before the first opening the stored address is empty and equals no valid one.
    if (url == m_lastOpenedURL && m_clock.now() - m_lastOpenedTime < kRepeatWindow)
        return log("[AccountWeb] 防重复拦截: 3秒内跳过重复打开相同 URL: " + url.toEncoded());
    m_lastOpenedURL = url;
    m_lastOpenedTime = m_clock.now();
    log("[AccountWeb] 使用默认浏览器安全打开外部链接: " + url.toEncoded());
    QDesktopServices::openUrl(url);
}

void AccountWebPage::logEvents()
{
    connect(this, &WebPage::consoleMessage, this,
            [this](const QString& text) { log("[AccountWeb JS] " + text); });
    connect(this, &WebPage::dialogOpened, this, [this](const QString& message, bool isQuestion) {
        log((isQuestion ? "[AccountWeb Confirm] 网页确认弹窗: " : "[AccountWeb Alert] 网页弹窗提示: ")
            + message);
    });
    connect(this, &WebPage::loadStarted, this, [this] {
        // Each load starts uncommitted, so a failure before the commit is logged as an initial one
        // and a later failure as one of the page.
        m_isCommitted = false;
        log("[AccountWeb Navigation] 页面开始加载 (didStartProvisionalNavigation): "
            + (url().isEmpty() ? QString("初始导航") : url().toEncoded()));
    });
    connect(this, &WebPage::redirected, this, [this](const QUrl& target) {
        log("[AccountWeb Navigation] 收到服务端跳转重定向: " + target.toEncoded());
    });
    connect(this, &WebPage::committed, this, [this] {
        m_isCommitted = true;
        log("[AccountWeb Navigation] 页面开始接收内容并提交渲染 (didCommit): " + url().toEncoded());
    });
    connect(this, &WebPage::loadFinished, this, &AccountWebPage::logFinishedLoad);
    connect(this, &WebPage::loadFailed, this, [this](const Error& error) {
        log(QString("[AccountWeb Navigation ERROR] %1: %2, code = %3, domain = %4")
                .arg(m_isCommitted ? "页面加载失败" : "初始加载失败", error.description,
                     QString::number(error.code), error.domain));
    });
    connect(this, &WebPage::rendererEnded, this, [this] {
        log("[AccountWeb CRASH] WebContent 渲染进程崩溃或被系统杀死 (webViewWebContentProcessDidTerminate)");
    });
}

void AccountWebPage::logFinishedLoad(int httpStatus)
{
    // The query and fragment are cut here already, before log() does its own redaction.
    const QString address = url().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded();
    // The engine does not tell the response's headers.
    log("[AccountWeb Navigation] 收到响应: HTTP " + QString::number(httpStatus) + ", URL: " + address
        + ", Age: 无, Cache: 无");
    log("[AccountWeb Navigation] 页面渲染完成 (didFinish): title = '" + title() + "', url = " + address);
    evaluate(webResource("account-probe.js"), [this](const Result<Json>& state) {
        log(state ? "[AccountWeb DOM State] 页面元素探测: " + textOf(*state)
                  : "[AccountWeb DOM State] 探测失败: " + state.error().description);
    });
}

void AccountWebPage::log(const QString& line) const
{
    // Page text, titles and addresses can carry the token, so the event handlers log through here
    // and not directly.
    Logger::info(redacted(line, m_token));
}

} // namespace norvi
