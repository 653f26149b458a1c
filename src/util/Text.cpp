/*
 * Splits text into the characters a reader sees, and counts or cuts by them, so that a cut does
 * not land inside an emoji or an accented letter. The counting and cutting functions build the
 * whole list through characters() first, so even a short prefix costs a pass over the full text.
 * countWords stands apart and relies on one regular expression.
 */
#include "util/Text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kCjk = R"([\x{4E00}-\x{9FFF}\x{3400}-\x{4DBF}\x{20000}-\x{2EBEF}\x{F900}-\x{FAFF})"
                      R"(\x{2F800}-\x{2FA1F}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}])";

} // namespace

QStringList characters(const QString& text)
{
    QStringList result;
    // Qt 6.4 cuts a flag in two when it follows an emoji, so each run of flags is handed over on its own.
    static const QRegularExpression beforeFlags(R"((?<![\x{1F1E6}-\x{1F1FF}])(?=[\x{1F1E6}-\x{1F1FF}]))");
    // The pattern matches a position, not a character, so splitting there loses no text.
    for (const QString& run : text.split(beforeFlags, Qt::SkipEmptyParts)) {
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, run);
        for (qsizetype start = 0; boundaries.toNextBoundary() > 0; start = boundaries.position())
            result.append(run.sliced(start, boundaries.position() - start));
    }
    return result;
}

qsizetype characterCount(const QString& text)
{
    return characters(text).size();
}

QString firstCharacters(const QString& text, qsizetype count)
{
    const QStringList all = characters(text);
    // A negative count gives an empty string, and one past the end gives the whole text.
    return all.first(std::clamp<qsizetype>(count, 0, all.size())).join(QString());
}

QString lastCharacters(const QString& text, qsizetype count)
{
    const QStringList all = characters(text);
    return all.last(std::clamp<qsizetype>(count, 0, all.size())).join(QString());
}

int countWords(const QString& text)
{
    // The lookahead ends a run of letters where an ideograph begins, so "Qt6你好" counts as 3: one
    // run and two ideographs.
    static const QRegularExpression word(QString(R"(%1|(?:(?!%1)[\p{Alphabetic}\p{N}])++)").arg(kCjk));
    int count = 0;
    for (auto words = word.globalMatch(text.trimmed()); words.hasNext(); words.next())
        ++count;
    return count;
}

QString boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace norvi
