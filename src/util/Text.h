#pragma once

#include <QString>
#include <QStringList>

namespace norvi {

/// The user-perceived characters: an emoji, or a letter with its accents, is one.
QStringList characters(const QString& text);
qsizetype characterCount(const QString& text);
QString firstCharacters(const QString& text, qsizetype count);
QString lastCharacters(const QString& text, qsizetype count);

/// One word for each CJK ideograph, mark or full-width form, and one for each run of other letters and
/// digits.
int countWords(const QString& text);

/// "true" or "false".
QString boolText(bool value);

} // namespace norvi
