/*
 * Makes the tone model's speech and puts its files where the catalogue looks for them. `speak`
 * computes the samples, and `audioFile` passes them through the real encoder and returns the
 * file's bytes.
 */
#include "support/ToneModel.h"

#include "local_asr/AvailableModelsManager.h"
#include "support/Testing.h"
#include "util/Files.h"

#include <QMap>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace norvi::tones {

QString modelFile(const QString& name)
{
    return NORVI_TONE_MODEL_DIR "/" + name;
}

QString installModel()
{
    // The folder is that of the catalogue's first entry, and it lies in the home set for the
    // running test.
    const QString folder = AvailableModelsManager().getAvailableModels().at(0).resolvedInstallPath();
    for (const QString& name : {"model_quant.onnx", "tokens.json", "am.mvn"})
        EXPECT_TRUE(writePrivateFile(folder + '/' + name, contentOf(modelFile(name))));
    return folder;
}

std::vector<float> speak(const QString& words, int sampleRate, int channelCount)
{
    const QMap<QString, double> pitches{{"low", 500}, {"middle", 1500}, {"high", 3500}};
    constexpr double kToneSeconds = 0.35;

    std::vector<float> samples;
    for (const QString& word : words.split(' ', Qt::SkipEmptyParts)) {
        const double pitch = pitches.value(word); // any other word is silence
        // At 16000 Hz a word takes 8000 frames: 5600 of tone, then 2400 of silence.
        for (int frame = 0; frame < sampleRate / 2; ++frame) {
            const double time = double(frame) / sampleRate;
            // Half a sine wave, from 0 up to 1 at 0.175 s and back to 0, so the tone neither
            // starts nor stops with a click.
            const double swell = time < kToneSeconds ? std::sin(std::numbers::pi * time / kToneSeconds) : 0;
            const double value = 0.3 * swell * std::sin(2 * std::numbers::pi * pitch * time);
            samples.insert(samples.end(), channelCount, float(value));
        }
    }
    return samples;
}

QByteArray audioFile(const QString& words, const AudioEncoding& encoding)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("tones");
    const auto writer = AudioFileWriter::create(path, encoding).value();
    EXPECT_TRUE(writer->write(speak(words, encoding.sampleRate, encoding.channelCount)));
    // The file has to be finished before its bytes are read.
    EXPECT_TRUE(writer->finish());
    return contentOf(path);
}

} // namespace norvi::tones
