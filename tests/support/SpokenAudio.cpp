/*
 * Has flite speak the words into a temporary WAV file, whose bytes are returned, stripped of their
 * header or played into the microphone's feed.
 */
#include "support/SpokenAudio.h"

#include "support/Program.h"
#include "support/Testing.h"

#include <QTemporaryDir>

namespace norvi {

QByteArray spokenWav(const QString& words)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("spoken.wav");
    EXPECT_EQ(Program("flite", {"-voice", "rms", "-t", words, "-o", path}).wait(), 0);
    return contentOf(path);
}

QByteArray spokenPcm(const QString& words)
{
    constexpr qsizetype kHeaderSize = 44;
    // Byte 44 of the file becomes byte 0 of the result.
    return spokenWav(words).mid(kHeaderSize);
}

void speakIntoMicrophone(const QString& words)
{
    const QString path = writeHomeFile("spoken.wav", spokenWav(words));
    EXPECT_EQ(outputOf("paplay", {"--device=microphone_feed", path}), "");
}

} // namespace norvi
