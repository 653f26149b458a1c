/*
 * Cleans text for the log in two passes: first the query and fragment of addresses go, then longer
 * pieces of the token are masked.
 */
#include "ui/accountpage/Redaction.h"

#include <QRegularExpression>

namespace norvi {

namespace {

constexpr qsizetype kShortestPiece = 12;

QString withoutPiecesOf(const QString& token, QString text)
{
    // A token shorter than 12 characters is masked only where it appears whole.
    const qsizetype shortest = std::min(kShortestPiece, token.size());
    const QString mask = "<token>";
    for (qsizetype start = 0; start + shortest <= text.size(); ++start) {
        qsizetype length = shortest;
        while (start + length <= text.size() && token.contains(QStringView(text).sliced(start, length)))
            ++length;
        // The loop stops one past the longest match: 15 matching characters leave length at 16, so
        // 15 are replaced. The scan then resumes behind the mask.
        if (length > shortest) {
            text.replace(start, length - 1, mask);
            start += mask.size() - 1;
        }
    }
    return text;
}

} // namespace

QString redacted(QString text, const QString& token)
{
    // Keeps the last path segment and drops the rest, so /account?tab=billing becomes /account.
    static const QRegularExpression query(R"(((?:/|\bmailto:)[^\s"'?#/]*)[?#][^\s"']+)");
    text.replace(query, "\\1");
    return token.isEmpty() ? text : withoutPiecesOf(token, text);
}

} // namespace norvi
