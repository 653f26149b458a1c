/*
 * Builds a snapshot of the local sessions and the cached server history, and passes it to the
 * page's update function. `sendDataToWeb` probes the page and tries again until it is ready, while
 * `sendCombinedDataToWeb` probes once and injects a minimal function if there is none; the first
 * leads into the second, and both end in `buildAndSendHistoryData`. The snapshot is taken after
 * the probe's reply, so it holds the state of that moment and not of the call. Server loads and
 * upload signals lead to further pushes.
 */
#include "ui/history/WebHistoryBridge.h"

#include "account/UserManager.h"
#include "ui/history/BridgeLog.h"
#include "ui/web/WebScripts.h"
#include "util/Lifetime.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr int kMaxRetries = 5;
constexpr auto kProbeInterval = 500ms;
constexpr qsizetype kPreviewLength = 500;

void printContents(const WebHistoryData& data)
{
    const PendingQueue& queue = data.pendingQueue;
    printBridge(QString("待处理队列 - 失败: %1, 上传中: %2, 待上传: %3")
                    .arg(queue.failed.size())
                    .arg(queue.uploading.size())
                    .arg(queue.pending.size()));
    for (const WebSessionData& session : data.completedSessions) {
        printBridge(QString("转换服务器数据: ID=%1, timestamp=%2, status=%3")
                        .arg(session.id, session.timestamp, session.status));
    }
    printBridge(QString("已完成会话数量: %1").arg(data.completedSessions.size()));
}

void printEncoding(const Json& data)
{
    const QString text = textOf(data);
    printBridge(QString("准备发送数据到 Web，数据长度: %1").arg(text.size()));
    printBridge("JSON数据预览: " + firstCharacters(text, kPreviewLength) + "...");
    // `at` needs the key to be there: `to_json` writes it for an empty list too.
    const Json& completed = data.at("completedSessions");
    printBridge(QString("JSON中completedSessions数量: %1").arg(completed.size()));
    if (!completed.empty())
        printBridge("第一个completedSession: " + textOf(completed.front()));
}

} // namespace

WebHistoryBridge::WebHistoryBridge(WebPage& page, LongRecordingManager& manager, LongAudioService& service,
                                   const UserManager& users, Clock& clock)
    : m_page(page)
    , m_manager(manager)
    , m_service(service)
    , m_users(users)
    , m_clock(clock)
{
    m_manager.resumePendingUploads();
    connect(&m_manager, &LongRecordingManager::longRecordingUploadSuccess, this,
            &WebHistoryBridge::handleUploadSuccess);
    connect(&m_manager, &LongRecordingManager::uploadFailed, this, &WebHistoryBridge::sendCombinedDataToWeb);
}

std::optional<WebSessionData> WebHistoryBridge::findSessionData(const QString& id) const
{
    if (const std::optional<LongRecordingSession> session = m_manager.session(id))
        return convertLocalSession(*session);
    if (const std::optional<LongAudioItem> item = m_server.find(id))
        return convertServerItem(*item);
    return std::nullopt;
}

void WebHistoryBridge::sendDataToWeb()
{
    if (!m_page.isShown())
        return printBridge("ERROR: webView 为 nil，无法发送数据");
    // The fifth failed probe leaves the count at 5. The next call then only resets it, and the
    // call after that starts a new run of probes.
    if (m_retryCount >= kMaxRetries) {
        m_retryCount = 0;
        return printBridge("ERROR: 达到最大重试次数，停止尝试");
    }
    printBridge(QString("sendDataToWeb 被调用，尝试次数: %1").arg(m_retryCount + 1));
    m_page.evaluate(kReadinessProbe, tiedTo(this, [this](const Result<Json>& type) { handleProbe(type); }));
}

void WebHistoryBridge::sendCombinedDataToWeb()
{
    if (!m_page.isShown())
        return printBridge("ERROR: webView 或 longRecordingManager 为 nil");
    printBridge("sendCombinedDataToWeb 被调用");
    printBridge(QString("本地待处理数量: %1").arg(m_manager.recordingSessions().size()));
    printBridge(QString("服务器缓存数量: %1").arg(m_server.serverHistoryCache().size()));

    // The snapshot is sent whatever came of the injection; a failure is only printed here.
    const auto sendAfterInjection = tiedTo(this, [this](const Result<Json>& injected) {
        printOutcome("注入函数失败: ", "函数注入成功")(injected);
        buildAndSendHistoryData();
    });
    const auto sendOrInject = [this, sendAfterInjection](const Result<Json>& type) {
        // Only a text other than "function", such as "undefined", leads to the injection. After a
        // failed probe or a reply that is no text, the push is tried directly, and its own
        // completion reports the result. The order of the tests matters, as `type` may be read
        // only if the probe succeeded.
        if (!type || !type->is_string() || *type == "function")
            return buildAndSendHistoryData();
        printBridge("WARNING: updateHistoryData 函数不存在，尝试注入");
        m_page.evaluate(webResource("history-minimal.js"), sendAfterInjection);
    };
    m_page.evaluate(kReadinessProbe, tiedTo(this, sendOrInject));
}

void WebHistoryBridge::refresh()
{
    printBridge("Refreshing data from native");
    sendCombinedDataToWeb();
    if (m_users.isLoggedIn())
        loadServerHistory(1);
}

void WebHistoryBridge::loadServerHistory(qint64 page)
{
    m_server.loadServerHistory(page, [this] { sendCombinedDataToWeb(); });
}

void WebHistoryBridge::showDetailInWeb(const LongRecordingSession& session)
{
    m_page.call("window.showDetailView", {Json(convertLocalSession(session))},
                printOutcome("Error sending detail to web: "));
}

void WebHistoryBridge::handleProbe(const Result<Json>& type)
{
    if (!type)
        return printBridge("ERROR: 执行JavaScript时出错: " + type.error().toString());
    if (*type != "function") {
        printBridge("JavaScript 函数未就绪，结果: " + textOf(*type));
        // Failures 1 to 4 each schedule another probe 500 ms later, and the fifth schedules none,
        // so a page has about 2 s, plus the time of the replies, to become ready.
        if (++m_retryCount < kMaxRetries)
            m_clock.after(kProbeInterval, this, [this] { sendDataToWeb(); });
        return;
    }
    printBridge("JavaScript 函数已就绪，发送数据");
    m_retryCount = 0;
    // Pushes before asking the server, so that the local recordings do not wait for the network.
    sendCombinedDataToWeb();
    // Keeps repeated pushes from fetching again while a request is under way or once entries are
    // cached. An account with an empty history is asked for again at each successful probe.
    if (m_users.isLoggedIn() && m_server.serverHistoryCache().empty() && !m_server.isLoadingHistory())
        loadServerHistory(1);
}

void WebHistoryBridge::handleUploadSuccess()
{
    printBridge("收到上传成功通知，刷新服务器数据");
    // `reload` rather than `loadServerHistory`, which would drop the request if another were under
    // way, and the list could then lack the new upload.
    if (m_users.isLoggedIn())
        m_server.reload([this] { sendCombinedDataToWeb(); });
    else
        sendCombinedDataToWeb();
}

void WebHistoryBridge::buildAndSendHistoryData()
{
    WebHistoryData data{
        .pendingQueue = makePendingQueue(m_manager.recordingSessions()),
        .isRecording = m_manager.isRecording(),
        .isPaused = LongRecordingManager::isPaused(),
        .hasMore = m_server.hasMorePages(),
    };
    for (const LongAudioItem& item : m_server.serverHistoryCache())
        data.completedSessions.push_back(convertServerItem(item));
    // Stays unset when nothing is being recorded, even if `isPaused` is true.
    if (data.isRecording)
        data.recordingDuration = m_manager.formattedDuration();
    printContents(data);

    // Encoded once, so that the log shows the same object that the page gets.
    const Json encoded = data;
    printEncoding(encoded);
    // Captures nothing, so the reply can be printed without the bridge.
    m_page.call("window.updateHistoryData", {encoded}, [](const Result<Json>& result) {
        printBridge(result ? "成功发送数据到 Web，result: " + textOf(*result)
                           : "ERROR: 发送数据到 Web 失败: " + result.error().toString());
    });
}

} // namespace norvi
