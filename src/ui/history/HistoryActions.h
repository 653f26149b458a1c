#pragma once

#include "ui/history/FilePanels.h"
#include "ui/history/WebHistoryBridge.h"
#include "ui/kit/PendingRequests.h"

namespace norvi {

/// What the pages can ask to be done with one recording's text.
class HistoryActions : public QObject {
    Q_OBJECT

public:
    HistoryActions(WebHistoryBridge& bridge, FilePanels& panels);

    static void handleCopyText(const QString& text);
    void handleViewTranscript(const QString& id);
    /// Only a server's recording with an `apiPath` reaches the AI; any other gets a fixed summary. Nothing is
    /// sent for a recording whose processing the server has yet to answer.
    void handleProcessWithAI(const QString& id, const std::optional<QString>& apiPath);
    void handleExportText(const QString& id);
    void handleShareSession(const QString& id);

    // Placeholders with fixed results, which Norvi's own pages do not offer.
    void handleGenerateSummary(const QString& id);
    void handleViewMindMap(const QString& id);
    void handleViewTodoList(const QString& id);
    void handleViewAISummary(const QString& id);
    void handleGenerateMindMap(const QString& id);
    void handleExtractKeywords(const QString& id);
    void handleExtractTodos(const QString& id);

signals:
    void alertRequested(const QString& title, const QString& message);
    void shareRequested(const QString& text);

private:
    /// Prints the activity, and looks the recording up.
    std::optional<WebSessionData> begin(const QString& activity, const QString& id) const;

    void handleAIProcessResult(const Result<LongAudioAIProcessResponse>& reply, const QString& text);
    void sendAISuccess(const QString& text, const QString& summary);
    void sendAIFailure(const QString& error);
    void sendAIResultToWeb(const Json& result);

    QString exportName(const QString& id) const;
    void exportTextToFile(const QString& name, const QString& text);

    WebHistoryBridge& m_bridge;
    FilePanels& m_panels;
    PendingRequests m_pending;
};

} // namespace norvi
