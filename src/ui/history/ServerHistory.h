#pragma once

#include "long_recording/LongAudioService.h"

namespace norvi {

/// The pages of the server's history that have been loaded so far.
class ServerHistory : public QObject {
public:
    explicit ServerHistory(LongAudioService& service);

    const std::vector<LongAudioItem>& serverHistoryCache() const { return m_cache; }
    qint64 currentPage() const { return m_currentPage; }
    bool hasMorePages() const { return m_hasMorePages; }
    bool isLoadingHistory() const { return m_isLoadingHistory; }

    /// Page 1 replaces the cache, and any other adds to it. `done` is also called after a failure, but a
    /// request made while another is under way is dropped, and `done` with it.
    void loadServerHistory(qint64 page, std::function<void()> done);
    /// Loads page 1, after the request that is under way: its reply may be older than the news.
    void reload(std::function<void()> done);

    std::optional<LongAudioItem> find(const QString& id) const;
    /// The entry on the detail page, as last heard of. It is found even once its page has left the cache.
    void setOpened(const LongAudioItem& item);
    void remove(const QString& id);

private:
    void accept(qint64 page, const LongAudioHistoryResponse& response);

    LongAudioService& m_service;
    std::vector<LongAudioItem> m_cache;
    std::optional<LongAudioItem> m_opened;
    qint64 m_currentPage = 1;
    bool m_hasMorePages = true;
    bool m_isLoadingHistory = false;
    std::function<void()> m_awaitingReload;
};

} // namespace norvi
