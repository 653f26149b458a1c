#pragma once

#include "ui/history/JSMessage.h"
#include "ui/history/WebHistoryBridge.h"
#include "ui/kit/PendingRequests.h"

namespace norvi {

/// The messages that change the history: deleting, retrying, and adding a file. A deletion that the server
/// has yet to answer is not sent again.
class HistoryEditing : public QObject {
public:
    explicit HistoryEditing(WebHistoryBridge& bridge);

    void handleDeleteSession(const JSMessage& message);
    void handleReprocessSession(const QString& id);
    void handleRetryUpload(const QString& id);
    void handleUploadAudioFile(const JSMessage& message);

private:
    void deleteLocalSession(const LongRecordingSession& session);
    void deleteServerEntry(const QString& id);

    void createSessionFromUploadedFile(const QString& path, const QString& fileName);
    /// A success has no `error`.
    void sendUploadResultToWeb(const std::optional<QString>& error);

    WebHistoryBridge& m_bridge;
    PendingRequests m_pending;
};

} // namespace norvi
