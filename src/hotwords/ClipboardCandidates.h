#pragma once

#include <QStringList>

namespace norvi {

/// The words of a short copied text that the user may be about to say. Addresses and numbers give none.
QStringList sniffClipboardCandidateWords(const QString& clipboardText);

} // namespace norvi
