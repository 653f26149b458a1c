#pragma once

#include <QByteArray>
#include <QString>

namespace norvi {

/// A WAV file's content, in a synthetic voice that norvi-local understands.
QByteArray spokenWav(const QString& words);
/// The same as bare 16 kHz mono PCM.
QByteArray spokenPcm(const QString& words);
/// Says them in the private desktop, and returns when they have been said.
void speakIntoMicrophone(const QString& words);

} // namespace norvi
