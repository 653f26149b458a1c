/*
 * Holds the list of hotwords on show and passes additions, weight changes and deletions to the
 * manager. A successful reply carries the whole new list, which replaces the shown one; a failed
 * change leaves the list alone and raises an alert. Changes are registered in `m_pending` under a
 * text key, and one whose key is still pending is not sent again. Loading uses no key, and reports
 * failure through a flag instead of an alert.
 */
#include "ui/hotwords/HotWordsViewModel.h"

#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <array>

namespace norvi {

namespace {

constexpr int kLongestWord = 10;
constexpr auto kAddition = "add";

struct Weight {
    const char* name;
    double value;
};

// The order must match `WeightIndex` and is also that of `weightNames`, since `m_weightIndex`
// picks from both. A new weight has to be added to the enum as well.
constexpr std::array kWeights{Weight{"Low", 8}, Weight{"Medium", 10}, Weight{"High", 100}};
enum WeightIndex { low, medium, high };

QString nameOf(double value)
{
    for (const Weight& weight : kWeights) {
        // Compared exactly: a weight that is not in the table, such as 50, gets the name "Medium".
        if (weight.value == value)
            return weight.name;
    }
    return kWeights[medium].name;
}

// The prefix keeps a word's deletion apart from its weighing, so "delete tea" and "weigh tea" can
// be pending together. The key for additions holds no word, so there is one addition at a time.
QString deletionOf(const QString& word)
{
    return "delete " + word;
}

QString weighingOf(const QString& word)
{
    return "weigh " + word;
}

} // namespace

HotWordsViewModel::HotWordsViewModel(HotWordManager& manager)
    : m_manager(manager)
    , m_weightIndex(medium)
{
    // `changed` does not tell which request it is about, so both signals follow: `isAdding` and
    // `canAdd` depend on one, and the rows' `isDeleting` on the other.
    connect(&m_pending, &PendingRequests::changed, this, &HotWordsViewModel::inputChanged);
    connect(&m_pending, &PendingRequests::changed, this, &HotWordsViewModel::hotWordsChanged);
}

void HotWordsViewModel::setNewHotWord(const QString& text)
{
    m_newHotWord = firstCharacters(text, kLongestWord);
    // Emitted even if the cut text equals the old one: an eleventh character changes nothing here,
    // but the field that shows it has to be set back.
    emit inputChanged();
}

QStringList HotWordsViewModel::weightNames()
{
    QStringList names;
    for (const Weight& weight : kWeights)
        names.append(weight.name);
    return names;
}

bool HotWordsViewModel::canAdd() const
{
    return !m_newHotWord.trimmed().isEmpty() && m_hotWords.size() < kMaxHotWords && !isAdding();
}

bool HotWordsViewModel::isAdding() const
{
    return m_pending.contains(kAddition);
}

QVariantList HotWordsViewModel::hotWords() const
{
    QVariantList rows;
    for (const HotWord& word : m_hotWords)
        rows.append(QVariantMap{{"text", word.text},
                                {"weight", nameOf(word.weight)},
                                {"isHigh", word.weight >= kWeights[high].value},
                                {"isDeleting", m_pending.contains(deletionOf(word.text))}});
    return rows;
}

QString HotWordsViewModel::countLine() const
{
    return QString("%1/%2 hotwords").arg(m_hotWords.size()).arg(kMaxHotWords);
}

void HotWordsViewModel::loadHotWords()
{
    m_manager.getAllHotWords(tiedTo(this, [this](const Result<HotWords>& words) {
        if (words)
            return showHotWords(*words);
        m_loadFailed = true;
        emit hotWordsChanged();
    }));
}

void HotWordsViewModel::addHotWord()
{
    if (m_newHotWord.isEmpty())
        return;
    const std::optional<Completion<HotWords>> done =
        m_pending.begin(kAddition, showOutcome("Failed to add: ", [this](const Result<HotWords>& words) {
                            if (!words)
                                return;
                            // Set before `setNewHotWord`, whose signal announces the new index
                            // too. After a failure the word and weight stay, ready for another
                            // try.
                            m_weightIndex = low;
                            setNewHotWord({});
                        }));
    if (done)
        m_manager.addHotWord(m_newHotWord, kWeights.at(m_weightIndex).value, *done);
}

void HotWordsViewModel::updateHotWord(const HotWord& word)
{
    const std::optional<Completion<HotWords>> done = m_pending.begin(
        weighingOf(word.text), showOutcome("Failed to update: ", [this](const Result<HotWords>& words) {
            if (words)
                return;
            Logger::print("Error updating hotword weight: " + words.error().description);
            // Fetches the list again after a failure, so that the view returns to the weights the
            // manager reports.
            loadHotWords();
        }));
    // A change of weight is sent as an addition of the same word with the new value.
    if (done)
        m_manager.addHotWord(word.text, word.weight, *done);
}

void HotWordsViewModel::deleteHotWords(const QList<int>& positions)
{
    // The positions refer to the list as it is now, but a reply may replace `m_hotWords` during
    // the loop. With a, b, c and positions 0 and 1, the list could become b, c after the first
    // deletion, and position 1 would then mean c. Positions outside the list match nothing.
    const HotWords shown = m_hotWords;
    for (size_t position = 0; position < shown.size(); ++position) {
        if (positions.contains(int(position)))
            deleteHotWord(shown[position].text, showOutcome("Failed to delete: "));
    }
}

void HotWordsViewModel::handleDeleteNotification(const QUuid& id)
{
    const auto word = std::ranges::find(m_hotWords, id, &HotWord::id);
    // An id that is not in the loaded list is ignored without an alert.
    if (word == m_hotWords.end())
        return;
    deleteHotWord(word->text, showOutcome("删除失败: ", [](const Result<HotWords>& words) {
                      if (!words)
                          Logger::print("处理删除通知时出错: " + words.error().description);
                  }));
}

void HotWordsViewModel::showHotWords(HotWords words)
{
    m_hotWords = std::move(words);
    m_loadFailed = false;
    emit hotWordsChanged();
    // `canAdd` depends on the number of words, so the input's properties change with the list.
    emit inputChanged();
}

Completion<HotWords> HotWordsViewModel::showOutcome(const QString& prefix, Completion<HotWords> also)
{
    return tiedTo(this, [this, prefix, also = std::move(also)](const Result<HotWords>& words) {
        if (words)
            showHotWords(*words);
        else
            emit alertRequested(prefix + words.error().description);
        // Called last, once the new list or the alert is out, and for failures too, so `also` has
        // to check the result itself.
        if (also)
            also(words);
    });
}

void HotWordsViewModel::deleteHotWord(const QString& text, Completion<HotWords> done)
{
    if (const std::optional<Completion<HotWords>> ending = m_pending.begin(deletionOf(text), std::move(done)))
        m_manager.deleteHotWord(text, *ending);
}

} // namespace norvi
