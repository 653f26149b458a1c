#pragma once

#include "long_recording/LongRecordingManager.h"
#include "ui/history/ServerHistory.h"
#include "ui/history/WebHistoryData.h"
#include "ui/web/WebPage.h"

namespace norvi {

class UserManager;

/// Joins the recordings on this machine with the server's, and pushes them to the page.
/// What the page posts goes to `HistoryMessages`.
class WebHistoryBridge : public QObject {
public:
    /// Resumes the uploads that are waiting.
    WebHistoryBridge(WebPage& page, LongRecordingManager& manager, LongAudioService& service,
                     const UserManager& users, Clock& clock);

    WebPage& page() { return m_page; }
    LongRecordingManager& manager() { return m_manager; }
    LongAudioService& service() { return m_service; }
    ServerHistory& server() { return m_server; }
    Clock& clock() { return m_clock; }

    /// A local session comes before a server's entry of the same id.
    std::optional<WebSessionData> findSessionData(const QString& id) const;

    /// Waits a while for the page to be ready, pushes, and fetches the server's history if there is none yet.
    void sendDataToWeb();
    /// Pushes without waiting; a page that is not ready gets a minimal update function.
    void sendCombinedDataToWeb();
    /// Pushes now, and again with the server's first page.
    void refresh();
    /// Pushes once the page has loaded, or failed to.
    void loadServerHistory(qint64 page);
    void showDetailInWeb(const LongRecordingSession& session);

private:
    void handleProbe(const Result<Json>& type);
    void handleUploadSuccess();
    void buildAndSendHistoryData();

    WebPage& m_page;
    LongRecordingManager& m_manager;
    LongAudioService& m_service;
    const UserManager& m_users;
    Clock& m_clock;
    ServerHistory m_server{m_service};
    /// The probes that have failed in a row.
    int m_retryCount = 0;
};

/// Tells whether a page can take the history: "function" when it can.
inline constexpr auto kReadinessProbe = "typeof window.updateHistoryData";

} // namespace norvi
