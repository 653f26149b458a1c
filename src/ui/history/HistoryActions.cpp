/*
 * Carries out what a page asks for on one recording: show, copy, export, share or process its
 * text. Most handlers go through begin, which logs the request and looks the recording up, and
 * stop when nothing is found. Results leave by three routes: script calls to the page, the signals
 * for alerts and sharing, and a file chosen in a panel. AI processing is the longest path: the
 * reply comes back to handleAIProcessResult, and success and failure both end in
 * sendAIResultToWeb.
 */
#include "ui/history/HistoryActions.h"

#include "ui/history/BridgeLog.h"
#include "ui/kit/Sharing.h"
#include "util/Files.h"
#include "util/Lifetime.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kFixedResultDelay = 2s;
constexpr qsizetype kSummaryQuoteLength = 20;

constexpr auto kFixedAISummary = "这是AI生成的摘要内容";
constexpr auto kFixedKeywords = "提取的关键词：\n录音, 会议, 重要, 任务, 项目";
constexpr auto kFixedTodos = "提取的待办事项：\n1. 完成项目报告\n2. 安排团队会议\n3. 审核设计方案";

} // namespace

// Both references are kept and used again in delayed callbacks, so the bridge and the panels must
// outlive this object.
HistoryActions::HistoryActions(WebHistoryBridge& bridge, FilePanels& panels)
    : m_bridge(bridge)
    , m_panels(panels)
{
}

// The text comes with the message itself, so no recording is looked up and the method can be
// static.
void HistoryActions::handleCopyText(const QString& text)
{
    Sharing::copy(text);
    printBridge("Copied text to clipboard");
}

void HistoryActions::handleViewTranscript(const QString& id)
{
    const std::optional<WebSessionData> session = begin("Viewing transcript for", id);
    if (!session)
        return;
    const Json transcript{
        {"id", session->id},
        {"timestamp", session->timestamp},
        {"duration", session->duration},
        {"recognizedText", session->recognizedText},
        {"status", session->status},
        {"wordCount", session->wordCount},
    };
    // The trailing `?.` makes this an optional call in JavaScript: a page that does not define the
    // function ignores it, where a plain call would throw.
    m_bridge.page().call("window.showDetailView?.", {transcript});
}

void HistoryActions::handleProcessWithAI(const QString& id, const std::optional<QString>& apiPath)
{
    // An unknown id becomes a default session, so the check for empty text below answers the page
    // in that case too.
    const WebSessionData session = begin("Processing with AI for", id).value_or(WebSessionData());
    const QString text = session.recognizedText;
    if (text.isEmpty()) {
        printBridge("No text found for session: " + id);
        return sendAIFailure("没有找到可处理的文本");
    }
    // Only the presence of apiPath matters here; its content goes no further than the log.
    if (session.isLocal || !apiPath) {
        printBridge("Processing local session with AI");
        // The text is captured by value, since the local session is gone when the delay ends.
        m_bridge.clock().after(kFixedResultDelay, this,
                               [this, text] { sendAISuccess(text, kFixedAISummary); });
        return;
    }
    // The key contains the id, so a second request for the same recording is refused while the
    // first is pending, but two different recordings can be processed side by side.
    const std::optional<Completion<LongAudioAIProcessResponse>> done =
        m_pending.begin<LongAudioAIProcessResponse>(
            "process " + id,
            tiedTo(this, [this, text](const auto& reply) { handleAIProcessResult(reply, text); }));
    if (!done)
        return printBridge("Already processing session: " + id);
    printBridge("Calling AI API: " + *apiPath); // the service knows its own route
    m_bridge.service().processWithAI(id, *done);
}

void HistoryActions::handleExportText(const QString& id)
{
    const std::optional<WebSessionData> session = begin("Exporting text for", id);
    // The null test must come first, as it guards the access to the text. A recording that is
    // unknown and one without text are reported alike.
    if (!session || session->recognizedText.isEmpty())
        return printBridge("No text to export for session: " + id);
    exportTextToFile(exportName(id), session->recognizedText);
}

void HistoryActions::handleShareSession(const QString& id)
{
    const std::optional<WebSessionData> session = begin("Sharing", id);
    if (!session || session->recognizedText.isEmpty())
        return printBridge("No text to share for session: " + id);
    emit shareRequested(session->recognizedText);
}

void HistoryActions::handleGenerateSummary(const QString& id)
{
    // Asks the manager directly instead of calling begin, so a recording that only the server has
    // gets no summary and no log line.
    const std::optional<LongRecordingSession> session = m_bridge.manager().session(id);
    if (!session)
        return;
    printBridge("Generating summary for session: " + id);
    // Built before the delay, so it quotes the text as it is now. Of a text with 30 characters the
    // first 20 are quoted; the dots follow whatever the length.
    const QString summary = "这是一段关于" + firstCharacters(session->recognizedText, kSummaryQuoteLength)
                            + "...的录音内容总结。";
    m_bridge.clock().after(kFixedResultDelay, this, [this, id, summary] {
        m_bridge.page().call("window.onSummaryGenerated?.", {id, summary},
                             printOutcome("Error sending summary: "));
    });
}

void HistoryActions::handleViewMindMap(const QString& id)
{
    // Only the existence of the recording counts; its data is not used for the message.
    if (begin("Viewing mind map for", id))
        emit alertRequested("查看脑图", "脑图功能即将推出");
}

void HistoryActions::handleViewTodoList(const QString& id)
{
    if (begin("Viewing todo list for", id))
        emit alertRequested("待办事项", "待办事项提取功能即将推出");
}

void HistoryActions::handleViewAISummary(const QString& id)
{
    if (begin("Viewing AI summary for", id))
        emit alertRequested("AI总结", "AI总结功能即将推出");
}

void HistoryActions::handleGenerateMindMap(const QString& id)
{
    if (begin("Generating mind map for", id))
        emit alertRequested("生成思维导图", "思维导图功能即将推出，敬请期待！");
}

void HistoryActions::handleExtractKeywords(const QString& id)
{
    // Runs the page's own `alert`, unlike the handlers above that emit alertRequested.
    if (begin("Extracting keywords for", id))
        m_bridge.page().call("alert", {kFixedKeywords});
}

void HistoryActions::handleExtractTodos(const QString& id)
{
    if (begin("Extracting todos for", id))
        m_bridge.page().call("alert", {kFixedTodos});
}

// Logs before the lookup, so a request with an unknown id leaves a trace as well.
std::optional<WebSessionData> HistoryActions::begin(const QString& activity, const QString& id) const
{
    printBridge(activity + " session: " + id);
    return m_bridge.findSessionData(id);
}

void HistoryActions::handleAIProcessResult(const Result<LongAudioAIProcessResponse>& reply,
                                           const QString& text)
{
    // The full error goes to the log, and only its description to the page. The history is
    // refreshed after a success alone.
    if (!reply) {
        printBridge("AI processing failed: " + reply.error().toString());
        return sendAIFailure(reply.error().description);
    }
    printBridge("AI processing successful");
    // A reply without processed text gives the page back the text that was sent, and one without a
    // summary gives an empty string.
    sendAISuccess(reply->processedText.value_or(text), reply->summary.value_or(""));
    m_bridge.refresh();
}

void HistoryActions::sendAISuccess(const QString& text, const QString& summary)
{
    // A success nests its values under `data`, whereas a failure has `error` at the top level, so
    // a page must test `success` first.
    sendAIResultToWeb(
        {{"success", true},
         {"data", {{"message", "AI处理完成"}, {"recognizedText", text}, {"summary", summary}}}});
}

void HistoryActions::sendAIFailure(const QString& error)
{
    sendAIResultToWeb({{"success", false}, {"error", error}});
}

void HistoryActions::sendAIResultToWeb(const Json& result)
{
    m_bridge.page().call("window.onAIProcessComplete?.", {result},
                         printOutcome("Error sending AI result: ", "AI result sent successfully"));
}

// Tries the local recordings first, then the server's entries, whose creation time is used as it
// stands.
QString HistoryActions::exportName(const QString& id) const
{
    // The conversion to UTC has to precede the formatting, because the offset is a fixed text:
    // 09:30 at UTC+8 is written as 01:30:00 +0000.
    if (const std::optional<LongRecordingSession> session = m_bridge.manager().session(id))
        return "录音_" + session->timestamp.toUTC().toString(u"yyyy-MM-dd HH:mm:ss") + " +0000";
    return "录音_" + m_bridge.server().find(id).value_or(LongAudioItem()).createdAt;
}

void HistoryActions::exportTextToFile(const QString& name, const QString& text)
{
    const auto write = [this, text](const QString& path) {
        // Without a path nothing is written, and neither the log nor the user gets a message.
        if (path.isEmpty())
            return;
        if (const Result<> written = writePrivateFile(path, text.toUtf8()); !written) {
            printBridge("Failed to export text: " + written.error().toString());
            emit alertRequested("导出失败", written.error().description);
            return;
        }
        printBridge("Text exported successfully to: " + path);
        // The user sees the bare file name, while the log has the whole path.
        emit alertRequested("导出成功", "文本已导出到：" + QFileInfo(path).fileName());
    };
    // The answer arrives later, so the callback owns copies of the text and is tied to this
    // object, which it uses for its alerts.
    m_panels.askWhereToSaveText(name, tiedTo(this, write));
}

} // namespace norvi
