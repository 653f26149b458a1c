#include "hotwords/HotWordManager.h"

#include "api/HotwordService.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace norvi {

namespace {

constexpr size_t kMaxTencentWords = 128;
constexpr qsizetype kMaxTencentWordLength = 30;
constexpr double kDictationWordWeight = 11;

Error hotWordError(HotWordError code, const QString& description)
{
    return Error::make(kHotWordManagerErrorDomain, code, description);
}

/// Turns the answer "no" into a failure, and prints any failure.
Result<> checkChange(const Result<bool>& answer, const QString& change, HotWordError whenDeclined)
{
    if (answer.value_or(false))
        return {};
    const Error error = answer ? hotWordError(whenDeclined, change + "API调用返回失败") : answer.error();
    Logger::print("调用API" + change + "失败: " + error.description);
    return failure(error);
}

int tencentWeight(double weight)
{
    const double whole = std::round(weight);
    return whole == 100 || (whole >= 1 && whole <= 11) ? int(whole) : 10;
}

} // namespace

HotWordManager::HotWordManager(HotwordService& service)
    : m_service(service)
{
}

void HotWordManager::refreshFromServer(Receiver done)
{
    fetch([this, done = std::move(done)](const Result<HotWords>&) {
        if (done)
            done(m_cachedHotWords);
    });
}

void HotWordManager::getAllHotWords(Completion<HotWords> done)
{
    if (!m_cachedHotWords.empty())
        return done(m_cachedHotWords);
    fetch([this, done = std::move(done)](const Result<HotWords>& fetched) {
        done(fetched || !m_cachedHotWords.empty() ? Result<HotWords>(m_cachedHotWords) : fetched);
    });
}

void HotWordManager::fetch(Completion<HotWords> done)
{
    m_service.getHotwordList([this, clearings = m_clearings, done = std::move(done)](const auto& listed) {
        if (!listed) {
            Logger::print("获取热词列表失败: " + listed.error().description);
            return done(failure(listed.error()));
        }
        if (clearings == m_clearings)
            replaceCache(*listed);
        done(m_cachedHotWords);
    });
}

void HotWordManager::addHotWord(const QString& text, double weight, Completion<HotWords> done)
{
    if (m_cachedHotWords.size() >= kMaxHotWords)
        return done(failure(hotWordError(HotWordError::limitReached, "已达到最大热词数量限制")));

    m_service.addHotword(text, qint64(weight), [this, done = std::move(done)](const Result<bool>& answer) {
        if (const Result<> added = checkChange(answer, "添加热词", HotWordError::notAdded); !added)
            return done(failure(added.error()));
        refreshFromServer(done);
    });
}

void HotWordManager::deleteHotWord(const QString& text, Completion<HotWords> done)
{
    const auto word = std::ranges::find(m_cachedHotWords, text, &HotWord::text);
    if (word == m_cachedHotWords.end())
        return done(failure(hotWordError(HotWordError::notCached, "尝试删除的热词不在本地缓存中")));

    const auto remove = [this, id = word->id] {
        if (const auto same = std::ranges::find(m_cachedHotWords, id, &HotWord::id);
            same != m_cachedHotWords.end())
            m_cachedHotWords.erase(same);
        return m_cachedHotWords;
    };
    m_service.deleteHotword(text, qint64(word->weight), [remove, done = std::move(done)](const auto& answer) {
        done(checkChange(answer, "删除热词", HotWordError::notDeleted).map(remove));
    });
}

void HotWordManager::clearCache()
{
    m_cachedHotWords.clear();
    ++m_clearings;
}

std::optional<QString> HotWordManager::tencentHotwordList(const QStringList& words) const
{
    HotWords weighted;
    for (const QString& word : words)
        weighted.push_back({.text = word, .weight = kDictationWordWeight});
    return formatCachedHotwords(words.isEmpty() ? m_cachedHotWords : weighted);
}

std::optional<QString> HotWordManager::formatCachedHotwords(const HotWords& words)
{
    QStringList entries;
    for (const HotWord& word : std::span(words).first(std::min(words.size(), kMaxTencentWords))) {
        const QString text = word.text.simplified().remove(' ');
        const bool holdsSeparator = text.contains(',') || text.contains('|');
        if (!text.isEmpty() && !holdsSeparator && characterCount(text) <= kMaxTencentWordLength)
            entries.append(text + '|' + QString::number(tencentWeight(word.weight)));
    }
    return entries.isEmpty() ? std::nullopt : std::optional(entries.join(','));
}

void HotWordManager::replaceCache(const std::vector<Hotword>& listed)
{
    HotWords words;
    for (const Hotword& word : listed) {
        const auto known = std::ranges::find(m_cachedHotWords, word.text, &HotWord::text);
        const QUuid id = known == m_cachedHotWords.end() ? QUuid::createUuid() : known->id;
        words.push_back({id, word.text, double(word.weight)});
    }
    m_cachedHotWords = std::move(words);
}

} // namespace norvi
