#pragma once

#include "ui/history/HistoryPages.h"
#include "ui/history/WebHistoryBridge.h"

namespace norvi {

/// Moves between the list page and the detail page, and keeps the latter supplied.
class HistoryNavigation : public QObject {
public:
    HistoryNavigation(WebHistoryBridge& bridge, HistoryPages pages);

    /// Within the current page, and for a local session only.
    void handleShowDetail(const QString& id);
    void handleGoBack();

    void handleNavigateToDetail(const QString& id);
    void handleNavigateToList();
    void handleRefreshDetail(const std::optional<QString>& id);
    void handleLoadMore();

private:
    /// One stay on the detail page. What is tied to it ends when the user moves on.
    struct Visit : QObject {
        /// The best that is known so far; none for a session that was not found.
        std::optional<WebSessionData> session;
    };

    void fetchDetail(const QString& id);
    void sendDetailDataToWeb();
    void sendRefreshedDetailToWeb(const WebSessionData& session);

    WebHistoryBridge& m_bridge;
    const HistoryPages m_pages;
    std::unique_ptr<Visit> m_visit = std::make_unique<Visit>();
};

} // namespace norvi
