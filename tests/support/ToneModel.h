#pragma once

#include "media/AudioFileWriter.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// A small real model that knows three words, each of them a tone: "low", "middle" and "high".
namespace norvi::tones {

/// "model_quant.onnx", "tokens.json", "am.mvn", or another model of `make_tone_model.py`.
QString modelFile(const QString& name);
/// Puts the model where the catalogue's own is expected in the test's home, and gives that folder.
QString installModel();

/// Interleaved samples: half a second for each word, a pause included.
std::vector<float> speak(const QString& words, int sampleRate = 16000, int channelCount = 1);
/// The bytes of a file of them.
QByteArray audioFile(const QString& words, const AudioEncoding& encoding = {});

} // namespace norvi::tones
