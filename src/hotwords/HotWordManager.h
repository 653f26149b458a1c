#pragma once

#include "util/Error.h"

#include <QStringList>
#include <QUuid>

#include <vector>

namespace norvi {

class HotwordService;
struct Hotword;

inline constexpr auto kHotWordManagerErrorDomain = "HotWordManager";
inline constexpr size_t kMaxHotWords = 50;

enum class HotWordError { limitReached = 1, notAdded = 3, notCached, notDeleted };

struct HotWord {
    /// Stays with its text from one refresh to the next.
    QUuid id;
    QString text;
    double weight = 0;

    bool operator==(const HotWord&) const = default;
};

using HotWords = std::vector<HotWord>;

/// The signed-in user's hot words: a copy in memory of the list on the cloud service.
class HotWordManager {
public:
    using Receiver = std::function<void(HotWords)>;

    explicit HotWordManager(HotwordService& service);

    const HotWords& cachedHotWords() const { return m_cachedHotWords; }

    /// Gives the cache; a refresh that fails leaves it as it was.
    void refreshFromServer(Receiver done = nullptr);
    /// Answers at once unless the cache is empty. Fails only when it has no word to give because the list
    /// could not be fetched, which an empty list on the service is not.
    void getAllHotWords(Completion<HotWords> done);
    /// Both give the new list.
    void addHotWord(const QString& text, double weight, Completion<HotWords> done);
    void deleteHotWord(const QString& text, Completion<HotWords> done);
    /// Also voids the refreshes that are under way.
    void clearCache();

    /// The value of the Tencent recogniser's "hotword_list": of `words`, or of the cache when there are none.
    std::optional<QString> tencentHotwordList(const QStringList& words) const;
    static std::optional<QString> formatCachedHotwords(const HotWords& words);

private:
    /// Gives the cache, or why the list could not be fetched.
    void fetch(Completion<HotWords> done);
    void replaceCache(const std::vector<Hotword>& listed);

    HotwordService& m_service;
    HotWords m_cachedHotWords;
    int m_clearings = 0;
};

} // namespace norvi
