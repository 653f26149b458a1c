/*
 * Checks the decoding of audio files to 16-bit mono PCM, whole or in parts, and that unusable
 * input ends in an error. The reference is tones::speak(), the same sound that tones::audioFile()
 * encodes, so samples can be compared one by one. The last tests cover the conversion to floats
 * and a writer that runs out of room.
 */
#include "media/AudioFileWriter.h"
#include "media/AudioPreprocessor.h"
#include "support/Paths.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

#include <QDir>
#include <QtEndian>

#include <sys/resource.h>

#include <csignal>
#include <random>

namespace norvi {
namespace {

using namespace testing;
using AudioPreprocessor::convertToPCM;
using AudioPreprocessor::pcm16ToFloat;

constexpr auto kWords = "low high middle";
// The RIFF header takes 12 bytes, the head of the fmt chunk 8, the format and channel count 4: 12
// + 8 + 4 = 24. This holds while fmt is the first chunk.
constexpr qsizetype kWavRateOffset = 24;

TEST(AudioFiles, EveryEncodingReadsBackAsTheSameSoundAt16kHzMono)
{
    // Lossy AAC gets a wider tolerance. Its frames hold 1024 samples, so the end may be padded by
    // up to one frame, counted at the output rate: 1024 at 16 kHz, and 1024 / 3 rounded up to 342
    // from 48 kHz.
    const struct {
        AudioEncoding encoding;
        float tolerance;
        size_t padding;
    } cases[]{
        {{AudioCodec::linearPcm, 16000, 1}, 1e-4f, 0},     {{AudioCodec::linearPcm, 48000, 2}, 1e-3f, 0},
        {{AudioCodec::alac, 44100, 2}, 1e-3f, 0},          {{AudioCodec::aac, 16000, 1, 24000}, 0.05f, 1024},
        {{AudioCodec::aac, 48000, 2, 128000}, 0.05f, 342},
    };
    const std::vector<float> expected = tones::speak(kWords);
    for (const auto& [encoding, tolerance, padding] : cases) {
        SCOPED_TRACE(Message() << quint32(encoding.codec) << " at " << encoding.sampleRate);
        const Result<QByteArray> pcm = convertToPCM(tones::audioFile(kWords, encoding));
        ASSERT_TRUE(pcm) << pcm.error().description.toStdString();

        std::vector<float> samples = pcm16ToFloat(*pcm);
        // Must hold before the loop, which reads samples up to the expected length. Comparing by
        // index also means that a delay added by the encoder has to be removed.
        ASSERT_THAT(samples.size(), AllOf(Ge(expected.size()), Le(expected.size() + padding)));
        float deviation = 0;
        for (size_t index = 0; index < expected.size(); ++index)
            deviation = std::max(deviation, std::abs(samples[index] - expected[index]));
        EXPECT_LT(deviation, tolerance);
    }
}

TEST(AudioFiles, AFileCanComeInPartsOfWholeSamplesThatMakeUpTheSameSound)
{
    for (const AudioEncoding& encoding :
         {AudioEncoding{AudioCodec::linearPcm, 48000, 2}, AudioEncoding{AudioCodec::aac, 16000, 1, 24000}}) {
        SCOPED_TRACE(Message() << quint32(encoding.codec) << " at " << encoding.sampleRate);
        const QByteArray file = tones::audioFile(kWords, encoding);
        std::vector<qsizetype> sizes;
        QByteArray joined;
        const auto take = [&](QByteArrayView part) {
            sizes.push_back(part.size());
            joined += part;
            return true;
        };
        // The odd limit would split a 2-byte sample, so the parts come out as 1000 bytes.
        ASSERT_TRUE(convertToPCM(file, 16000, 1001, take));
        EXPECT_EQ(joined, convertToPCM(file).value());
        // With one part the check below would run on an empty range and pass without testing
        // anything.
        ASSERT_GT(sizes.size(), 1U);
        EXPECT_THAT(std::vector(sizes.begin(), sizes.end() - 1), Each(1000));
        EXPECT_THAT(sizes.back(), AllOf(Gt(0), Le(1000)));

        int taken = 0;
        // Returning false at the second part ends the decoding early, which counts as success and
        // not as an error.
        EXPECT_TRUE(convertToPCM(file, 16000, 1000, [&taken](QByteArrayView) { return ++taken < 2; }));
        EXPECT_EQ(taken, 2);
    }
}

TEST(AudioFiles, WhatIsNoAudioFileFails)
{
    const QByteArray m4a = tones::audioFile(kWords);
    // Nothing, text, one repeated byte, a file cut in half, and one with 900 bytes overwritten
    // from position 200.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("<html>Not found</html>"), QByteArray(4096, 'x'),
          m4a.first(m4a.size() / 2), QByteArray(m4a).replace(200, 900, QByteArray(900, 'U'))}) {
        const Result<QByteArray> pcm = convertToPCM(bytes);
        ASSERT_FALSE(pcm) << bytes.size();
        EXPECT_FALSE(pcm.error().description.isEmpty());
    }
}

TEST(AudioFiles, AFileWithoutSamplesOrABadTargetRateFails)
{
    EXPECT_EQ(convertToPCM(tones::audioFile("", {AudioCodec::linearPcm})).error().description,
              "无法获取音频通道数据");
    EXPECT_EQ(convertToPCM(tones::audioFile(kWords), 0).error().description, "创建音频格式失败");
}

TEST(AudioFiles, ARateThatWouldFillTheMemoryFails)
{
    QByteArray wav = tones::audioFile(kWords, {AudioCodec::linearPcm});
    // Changes the declared rate and leaves the samples alone. From 1 Hz to 384000 Hz one sample
    // would become 384000, or 768000 bytes, so even a short file asks for too much.
    qToLittleEndian<quint32>(1, wav.data() + kWavRateOffset);
    EXPECT_EQ(convertToPCM(wav, 384000).error().description, "创建音频缓冲区失败");
    qToLittleEndian<quint32>(268'479'556, wav.data() + kWavRateOffset);
    EXPECT_EQ(convertToPCM(wav).error().description, "创建格式转换器失败");
}

TEST(AudioFiles, RandomDamageNeverCrashes)
{
    // A fixed seed repeats the same damage in each run, so a crash can be reproduced.
    std::mt19937 random(1);
    for (const QByteArray& intact :
         {tones::audioFile("low"), contentOf(sourcePath("tests/data/high-low-middle.mp3"))}) {
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = intact;
            for (int hit = 0; hit < 8; ++hit)
                bytes[random() % bytes.size()] = char(random());
            // Damage may go unnoticed by the decoder, so success is fine too, provided the result
            // consists of whole samples.
            if (const Result<QByteArray> pcm = convertToPCM(bytes))
                EXPECT_EQ(pcm->size() % 2, 0);
        }
    }
}

TEST(AudioFiles, APlaylistIsNotFollowed)
{
    // The target is a sound file that would convert if it were opened, so a failure shows that the
    // reference was not followed. The current directory is changed to let the relative name in the
    // first playlist reach it.
    const QString target = writeHomeFile("private.wav", tones::audioFile(kWords, {AudioCodec::linearPcm}));
    QDir::setCurrent(QDir::homePath());
    const QByteArray hls =
        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nfile://" + target.toUtf8() + "\n#EXT-X-ENDLIST\n";

    EXPECT_FALSE(convertToPCM("ffconcat version 1.0\nfile private.wav\n"));
    EXPECT_FALSE(convertToPCM(hls));
}

TEST(AudioFiles, SamplesAreDividedBy32767)
{
    // Little-endian: ff 7f is 32767 and gives 1.0, 00 80 is -32768 and falls just below -1. The
    // fifth byte is half a sample and is dropped.
    EXPECT_THAT(pcm16ToFloat(QByteArray::fromHex("ff7f008001")), ElementsAre(1.0f, -32768.0f / 32767));
    EXPECT_THAT(pcm16ToFloat({}), IsEmpty());
}

TEST(AudioFiles, AFullDiskIsReported)
{
    // Created before the limit is set, so that the failure comes from writing.
    const auto writer = AudioFileWriter::create(QDir::homePath() + "/full.m4a", {});
    ASSERT_TRUE(writer);
    // By default this signal ends the process; ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit alone. With the hard limit kept, the old value can be restored without
    // privileges.
    const rlimit tiny{100, limit.rlim_max};

    setrlimit(RLIMIT_FSIZE, &tiny);
    // Data may be buffered, so the error can surface in write() or not until finish().
    const bool isWritten = (*writer)->write(tones::speak(kWords)) && (*writer)->finish();
    // Restored before the check, since reporting a failure may itself write to a file.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(isWritten);
}

} // namespace
} // namespace norvi
