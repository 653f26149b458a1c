#include "hotwords/DictationVocabulary.h"

#include "hotwords/ClipboardCandidates.h"
#include "hotwords/HotWordManager.h"
#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "util/Logger.h"

#include <QRegularExpression>

namespace norvi {

namespace {

constexpr qsizetype kMaxDictationWords = 30;

QStringList firstDistinct(QStringList words)
{
    for (QString& word : words)
        word = word.trimmed();
    words.removeAll(QString());
    words.removeDuplicates();
    return words.mid(0, kMaxDictationWords);
}

/// Only ASCII neighbours keep a word from matching, so that a Chinese one is found inside its sentence.
QString replaceWord(const QString& text, const QString& word, const QString& replacement)
{
    if (word.isEmpty() || !text.contains(word, Qt::CaseInsensitive))
        return text;
    const QRegularExpression pattern("(?<![A-Za-z0-9_])" + QRegularExpression::escape(word)
                                         + "(?![A-Za-z0-9_])",
                                     QRegularExpression::CaseInsensitiveOption);
    // Not QString::replace, which would read "\1" in the replacement as a reference.
    return pattern.isValid() ? text.split(pattern).join(replacement) : text;
}

} // namespace

DictationVocabulary::DictationVocabulary(const HotWordManager& userWords, Workspace& workspace,
                                         Clipboard& clipboard)
    : m_userWords(userWords)
    , m_workspace(workspace)
    , m_clipboard(clipboard)
{
}

void DictationVocabulary::hotWordsForFrontmostApp(QObject* context, std::function<void(QStringList)> done)
{
    QStringList words =
        m_presets.wordsFor(m_workspace.frontmostApplication().value_or(RunningApplication()).id);
    for (const HotWord& word : m_userWords.cachedHotWords())
        words.append(word.text);

    m_clipboard.readText(context, [words, done = std::move(done)](const ClipboardText& copied) {
        done(firstDistinct(copied.isSecret ? words : sniffClipboardCandidateWords(copied.text) + words));
    });
}

QString DictationVocabulary::applyHotwordCorrections(QString text, const QStringList& hotWords)
{
    if (text.isEmpty())
        return text;
    const QMap<QString, QString> aliases = m_presets.aliasMap();
    for (const auto& [alias, word] : aliases.asKeyValueRange()) {
        const QString before = std::exchange(text, replaceWord(text, alias, word));
        if (text != before) {
            Logger::print("[HotWordManager] ✨ [HotwordEngine] 机制纠偏: 别名 '" + alias + "' ➔ 正式专有名词 '"
                          + word + "'");
        }
    }
    for (const QString& word : hotWords)
        text = replaceWord(text, word, word);
    return text;
}

} // namespace norvi
