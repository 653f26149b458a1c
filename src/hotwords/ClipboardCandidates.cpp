#include "hotwords/ClipboardCandidates.h"

#include "util/Logger.h"
#include "util/Text.h"

#include <QRegularExpression>

namespace norvi {

namespace {

constexpr qsizetype kMaxTextLength = 150;
constexpr qsizetype kMaxWholeTextLength = 25;
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

bool isWorthSniffing(const QString& text)
{
    constexpr qsizetype kMaxUnitsPerCharacter = 32; // spares counting the characters of a copied book
    static const QRegularExpression unwanted(R"(^https?://|@|^\d*$)", kUnicode);
    return text.size() <= kMaxTextLength * kMaxUnitsPerCharacter && characterCount(text) <= kMaxTextLength
           && !text.contains(unwanted);
}

QStringList firstMatches(const QRegularExpression& pattern, const QString& text, qsizetype count)
{
    QStringList found;
    for (auto matches = pattern.globalMatch(text); matches.hasNext() && found.size() < count;)
        found.append(matches.next().captured());
    return found;
}

} // namespace

QStringList sniffClipboardCandidateWords(const QString& clipboardText)
{
    static const QRegularExpression latinWord(R"(\b[A-Za-z][A-Za-z0-9_]{2,24}\b)", kUnicode);
    static const QRegularExpression ideographs("[一-龥]{2,8}");

    const QString text = clipboardText.trimmed();
    if (!isWorthSniffing(text))
        return {};

    QStringList candidates;
    const QString whole = QString(text).remove(' ');
    if (characterCount(text) <= kMaxWholeTextLength && !text.contains('\n') && characterCount(whole) >= 2)
        candidates.append(whole);
    candidates += firstMatches(latinWord, text, 3) + firstMatches(ideographs, text, 2);
    candidates.removeDuplicates();

    if (!candidates.isEmpty()) {
        Logger::print("[HotWordManager] 📋 [ClipboardSniffer] 成功嗅探剪贴板候选热词: "
                      + QString::number(candidates.size()));
    }
    return candidates;
}

} // namespace norvi
