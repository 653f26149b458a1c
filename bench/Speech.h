#pragma once

#include "local_service/speech/Sentence.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace norvi {

/// Of a WAV file as flite writes it: the samples follow.
constexpr qsizetype kWavHeaderSize = 44;

/// Speech by flite, one paragraph after another, cut to `length`; empty without flite.
inline QByteArray speech(Duration length)
{
    static const QByteArray paragraph = [] {
        const char* const words =
            "good morning how are you today. please send the report to me by friday, so that we "
            "can talk about it next week. the weather was cold and the train was late again. we "
            "will meet again next week at the office near the station. thank you for the "
            "letter, it arrived this morning with the photographs.";
        const QTemporaryDir folder;
        QFile wav(folder.filePath("speech.wav"));
        QProcess::execute("flite", {"-voice", "rms", "-o", wav.fileName(), "-t", words});
        return wav.open(QIODevice::ReadOnly) ? wav.readAll().mid(kWavHeaderSize) : QByteArray();
    }();
    if (paragraph.isEmpty())
        return {};
    const qsizetype size = length.count() * local::kBytesPerMillisecond;
    return paragraph.repeated(size / paragraph.size() + 1).left(size);
}

} // namespace norvi
