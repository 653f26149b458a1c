/*
 * Turns a posted name and JSON body into a call of one handler. The name alone selects the message
 * type, the body is then decoded into a JSMessage, and dispatch passes it to navigation, actions
 * or editing, which all work on the same bridge. An unknown name or a body that fails to decode is
 * logged and goes no further.
 */
#include "ui/history/HistoryMessages.h"

#include "ui/history/BridgeLog.h"

namespace norvi {

namespace {

/// Without the content of a file, which can be a hundred megabytes.
QString describe(Json body)
{
    // Changes this function's own copy; the body that is decoded later still has the content.
    if (body.contains("fileData"))
        body["fileData"] = "…";
    return textOf(body);
}

// Takes the shortened description along, so that neither log line prints a file's content.
Result<JSMessage> readMessage(const Json& body, const QString& description)
{
    // A body that is no object is not an error: types that need no field, such as goBack, must
    // still work.
    if (!body.is_object()) {
        printBridge(QString("消息体不是字典类型: ") + body.type_name());
        return JSMessage();
    }
    printBridge("消息体字典: " + description);
    Result<JSMessage> message = decodeJson<JSMessage>(body);
    if (message) {
        printBridge("解析成功 - sessionId: " + message->sessionId.value_or("nil")
                    + ", text: " + message->text.value_or("nil"));
    } else {
        printBridge("Error decoding message: " + message.error().toString());
        printBridge("messageBody: " + description);
    }
    return message;
}

} // namespace

HistoryMessages::HistoryMessages(WebHistoryBridge& bridge, const HistoryPages& pages, FilePanels& panels)
    : m_bridge(bridge)
    , m_navigation(bridge, pages)
    , m_actions(bridge, panels)
    , m_editing(bridge)
{
}

void HistoryMessages::receive(const QString& name, const Json& body)
{
    const QString description = describe(body);
    printBridge("收到消息: " + name + ", body: " + description);
    // Settled before the body is decoded, so an unknown name costs no decoding of a large file.
    const std::optional<JSMessageType> type = messageTypeNamed(name);
    if (!type)
        return printBridge("Unknown message type: " + name);
    printBridge("消息类型识别: " + name);
    if (const Result<JSMessage> message = readMessage(body, description))
        dispatch(*type, *message);
}

void HistoryMessages::dispatch(JSMessageType type, const JSMessage& message)
{
    // Calls a member function of owner with the session id and any further arguments, and does
    // nothing without an id. For processWithAI with the id 42 it ends in handleProcessWithAI("42",
    // apiPath). The captured reference is valid because the lambda is used only within this call.
    const auto withId = [&id = message.sessionId](auto& owner, auto handler, const auto&... more) {
        if (id)
            std::invoke(handler, owner, *id, more...);
    };
    using enum JSMessage::JSMessageType;
    // There is no default branch, so compilers can warn when a new type is left out.
    switch (type) {
    case refreshData: return m_bridge.refresh();

    case showDetail: return withId(m_navigation, &HistoryNavigation::handleShowDetail);
    case goBack: return m_navigation.handleGoBack();
    case navigateToDetail: return withId(m_navigation, &HistoryNavigation::handleNavigateToDetail);
    case navigateToList: return m_navigation.handleNavigateToList();
    // Gets the optional itself, because the handler logs a missing id.
    case refreshDetail: return m_navigation.handleRefreshDetail(message.sessionId);
    case loadMore: return m_navigation.handleLoadMore();

    // Gets the whole message, which the handler logs before it checks for an id.
    case deleteSession: return m_editing.handleDeleteSession(message);
    case reprocessSession: return withId(m_editing, &HistoryEditing::handleReprocessSession);
    case retryUpload: return withId(m_editing, &HistoryEditing::handleRetryUpload);
    case uploadAudioFile: return m_editing.handleUploadAudioFile(message);

    // Depends on the text instead of the id. The `void()` gives both branches the same type, so
    // that the expression can be returned.
    case copyText: return message.text ? HistoryActions::handleCopyText(*message.text) : void();
    case viewTranscript: return withId(m_actions, &HistoryActions::handleViewTranscript);
    case processWithAI: return withId(m_actions, &HistoryActions::handleProcessWithAI, message.apiPath);
    case exportText: return withId(m_actions, &HistoryActions::handleExportText);
    case shareSession: return withId(m_actions, &HistoryActions::handleShareSession);
    case generateSummary: return withId(m_actions, &HistoryActions::handleGenerateSummary);
    case viewMindMap: return withId(m_actions, &HistoryActions::handleViewMindMap);
    case viewTodoList: return withId(m_actions, &HistoryActions::handleViewTodoList);
    case viewAISummary: return withId(m_actions, &HistoryActions::handleViewAISummary);
    case generateMindMap: return withId(m_actions, &HistoryActions::handleGenerateMindMap);
    case extractKeywords: return withId(m_actions, &HistoryActions::handleExtractKeywords);
    case extractTodos: return withId(m_actions, &HistoryActions::handleExtractTodos);
    }
}

} // namespace norvi
