/*
 * Fetches the server's recordings page by page and caches them, together with the entry opened
 * last. One list request runs at a time: further loads are skipped, whereas a reload is remembered
 * and started when the running request ends. Lookups see the cache and the opened entry, so
 * changes have to reach both.
 */
#include "ui/history/ServerHistory.h"

#include "ui/history/BridgeLog.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <algorithm>
#include <utility>

namespace norvi {

namespace {

constexpr qint64 kPageSize = 20;
constexpr qsizetype kPreviewLength = 50;

void printPage(const LongAudioHistoryResponse& page)
{
    printBridge(QString("服务器返回数据: %1 条").arg(page.list.size()));
    printBridge(QString("hasMore: %1, pageCount: %2").arg(boolText(page.hasMore)).arg(page.pageCount));
    for (int index = 0; const LongAudioItem& item : page.list) {
        printBridge(QString("数据[%1]:").arg(index++));
        Logger::print("  - ID: " + item.id);
        Logger::print("  - Text前50字: " + firstCharacters(item.text, kPreviewLength) + "...");
        Logger::print("  - CreatedAt: '" + item.createdAt + '\'');
        Logger::print(QString("  - Duration: %1 秒").arg(item.audioDuration));
        Logger::print(QString("  - WordsCount: %1 字").arg(item.wordsCount));
    }
}

} // namespace

ServerHistory::ServerHistory(LongAudioService& service)
    : m_service(service)
{
}

// Calls done after a success and after a failure, but not for a request that is skipped.
void ServerHistory::loadServerHistory(qint64 page, std::function<void()> done)
{
    if (m_isLoadingHistory)
        return printBridge("正在加载中，跳过重复请求");
    printBridge(QString("开始加载服务器历史记录，页码: %1").arg(page));
    m_isLoadingHistory = true;

    const auto finish = [this, page, done = std::move(done)](const Result<LongAudioHistoryResponse>& reply) {
        // Cleared first, so that done can start the next load.
        m_isLoadingHistory = false;
        if (reply) {
            accept(page, *reply);
        } else {
            printBridge("加载服务器历史记录失败: " + reply.error().toString());
            printBridge("错误详情: " + reply.error().description);
        }
        done();
        // The slot is emptied before the reload, or the same callback would be started again after
        // each reply. If done has begun another load, reload puts the callback back to wait for
        // that one.
        if (m_awaitingReload)
            reload(std::exchange(m_awaitingReload, nullptr));
    };
    m_service.getLongAudioHistory(page, kPageSize, tiedTo(this, finish));
}

void ServerHistory::reload(std::function<void()> done)
{
    // There is one slot, so a later reload replaces the callback of an earlier one that is still
    // waiting.
    if (m_isLoadingHistory)
        m_awaitingReload = std::move(done);
    else
        loadServerHistory(1, std::move(done));
}

std::optional<LongAudioItem> ServerHistory::find(const QString& id) const
{
    if (const auto item = std::ranges::find(m_cache, id, &LongAudioItem::id); item != m_cache.end())
        return *item;
    // Reached when the opened recording is not among the cached pages.
    return m_opened && m_opened->id == id ? m_opened : std::nullopt;
}

void ServerHistory::setOpened(const LongAudioItem& item)
{
    m_opened = item;
    // Updates the entry in its place, which keeps the order of the list; an item that is not
    // cached is not added.
    std::ranges::replace(m_cache, item.id, item, &LongAudioItem::id);
}

void ServerHistory::remove(const QString& id)
{
    // Removed from both places, as find would otherwise still return the opened entry.
    std::erase_if(m_cache, [&id](const LongAudioItem& item) { return item.id == id; });
    if (m_opened && m_opened->id == id)
        m_opened.reset();
}

void ServerHistory::accept(qint64 page, const LongAudioHistoryResponse& response)
{
    printPage(response);
    // The first page starts the cache afresh and later ones are appended: 20 entries and then 5
    // make 25.
    if (page == 1)
        m_cache.clear();
    m_cache.insert(m_cache.end(), response.list.begin(), response.list.end());
    m_hasMorePages = response.hasMore;
    // Set only after a success, so the next attempt after a failed page asks for the same page
    // again.
    m_currentPage = page;
    printBridge(QString("加载服务器历史记录成功，页码: %1, 总缓存数量: %2").arg(page).arg(m_cache.size()));
    printBridge("准备发送合并数据到Web...");
}

} // namespace norvi
