/*
 * Drives the recognition service from audio bytes to text, with a small model installed on disk
 * whose words are tones. Each test starts from a fresh service that has loaded nothing, so the
 * first recognition or preload brings the model in and later ones reuse it until it is unloaded.
 * Results come back through a completion, while preloads report only to the log, which is why
 * several tests read or wait for log lines.
 */
#include "local_asr/LocalASRService.h"

#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/ModelPathManager.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/Testing.h"
#include "support/ToneModel.h"
#include "util/Files.h"

#include <QCoreApplication>
#include <QFile>

namespace norvi {
namespace {

class LocalRecognition : public testing::Test {
protected:
    Awaited<QString> start(const QByteArray& audio)
    {
        const Awaited<QString> text;
        service->recognizeAudio(audio, text.completion());
        return text;
    }

    /// The text, or the description of the failure.
    QString recognize(const QByteArray& audio)
    {
        const Result<QString> text = start(audio).get();
        return text ? *text : text.error().description;
    }

    bool waitForLog(const QString& part)
    {
        return waitUntil([&] { return log.text().contains(part); });
    }

    LogCapture log;
    const QString folder = tones::installModel();
    const QByteArray speech = tones::audioFile("low high");
    Settings settings;
    AvailableModelsManager catalogue;
    ModelPathManager paths{catalogue, settings};
    // Held in an optional so that a test can destroy it early. It comes after the settings and
    // paths it is given, and so goes before them.
    std::optional<LocalASRService> service{std::in_place, settings, paths};
};

TEST_F(LocalRecognition, TheTextFollowsTheAudioInEveryFormat)
{
    EXPECT_EQ(recognize(tones::audioFile("low middle high high")), "low middle high high");
    EXPECT_EQ(recognize(contentOf(sourcePath("tests/data/high-low-middle.mp3"))), "high low middle");
    EXPECT_EQ(recognize(tones::audioFile("middle low", {AudioCodec::linearPcm, 48000, 2})), "middle low");
    EXPECT_EQ(log.text().count("模型初始化完成"), 1);
}

TEST_F(LocalRecognition, AudioWithoutWordsIsAFailure)
{
    const QByteArray silence = tones::audioFile("pause", {AudioCodec::linearPcm});
    EXPECT_EQ(recognize(silence), "模型推理失败: 识别结果为空");
    EXPECT_EQ(recognize(silence.first(300)), "模型推理失败: 识别结果为空");
    EXPECT_THAT(recognize("no audio"), HasText("音频预处理失败: "));
}

TEST_F(LocalRecognition, ADamagedFileFailsUntilItIsMended)
{
    // One value per list parses well, so the model loads, and the mismatch with the 560 values of
    // a feature frame shows only when audio is recognised. The other three cases already fail
    // while loading.
    const QByteArray narrow = "<AddShift>\n<LearnRateCoef> [ 1 ]\n<Rescale>\n<LearnRateCoef> [ 1 ]";
    const std::tuple<QString, QByteArray, const char*, bool> cases[]{
        {"model_quant.onnx", "<html>", "未知错误: ONNX 模型加载失败: ", false},
        {"model_quant.onnx", "", "未知错误: ONNX 模型加载失败: ", false},
        {"tokens.json", "[\"a", "未知错误: 加载 tokens 失败: ", false},
        {"am.mvn", narrow, "未知错误: CMVN 维度不匹配: 期望 1, 实际 560", true},
    };
    for (const auto& [name, content, description, loads] : cases) {
        // The recognition that ended the round before left a loaded model, which would hide the
        // damaged file.
        service->unloadModel();
        ASSERT_TRUE(writePrivateFile(folder + '/' + name, content));
        EXPECT_THAT(recognize(speech), HasText(description));
        EXPECT_EQ(service->isModelLoaded(), loads);

        tones::installModel();
        // Mending the files is not enough after the last case: the narrow statistics were loaded
        // and stay in memory until the model is unloaded.
        service->unloadModel();
        EXPECT_EQ(recognize(speech), "low high");
    }
}

TEST_F(LocalRecognition, StatisticsAndTokensAreOptionalBesideAStoredModelPath)
{
    settings.set(kLocalModelPath, folder + "/model_quant.onnx");
    ASSERT_TRUE(writePrivateFile(folder + "/am.mvn", "damaged"));
    // Only success is checked, not the words, since the features go in without their statistics.
    EXPECT_TRUE(start(speech).get());
    EXPECT_THAT(log.text(), HasText("CMVN 加载失败: CMVN 文件解析失败"));

    service->unloadModel();
    ASSERT_TRUE(QFile::remove(folder + "/am.mvn") && QFile::remove(folder + "/tokens.json"));
    // Without a table the model still loads and runs, but no token number has a text, so the
    // result is empty. A table that is present but damaged fails the load instead.
    EXPECT_EQ(recognize(speech), "模型推理失败: 识别结果为空");
}

TEST_F(LocalRecognition, AStoredPathToNothingFailsAtOnceThoughAModelIsInstalled)
{
    settings.set(kLocalModelPath, "/no/model.onnx");
    service->preloadModel();
    const Awaited<QString> text = start(speech);

    // The failure arrives within the call itself, before anything is awaited, and the installed
    // model is not used in place of the stored path.
    ASSERT_TRUE(text.isDone());
    EXPECT_EQ(text.get().error().description, "本地识别模型不可用，请检查模型路径设置");
    EXPECT_THAT(log.text(), HasText("模型文件不可用，跳过预加载"));
}

TEST_F(LocalRecognition, PreloadsAndRecognitionsShareOneLoad)
{
    service->preloadModel();
    service->preloadModel();
    EXPECT_EQ(recognize(speech), "low high");

    // The answer to the recognition does not promise that the preload has written its last line
    // yet, so that is waited for before the log is counted.
    ASSERT_TRUE(waitForLog("模型预加载完成"));
    EXPECT_EQ(log.text().count("开始加载模型"), 1);
    EXPECT_THAT(log.text(), HasText("跳过预加载"));
}

TEST_F(LocalRecognition, APreloadThatFailedCanBeTriedAgain)
{
    // This is valid JSON but neither a list nor an object, so the load fails at the tokens.
    ASSERT_TRUE(writePrivateFile(folder + "/tokens.json", "1"));
    service->preloadModel();
    ASSERT_TRUE(waitForLog("模型预加载失败: 加载 tokens 失败"));

    tones::installModel();
    service->preloadModel();
    ASSERT_TRUE(waitForLog("模型预加载完成"));
    EXPECT_TRUE(service->isModelLoaded());
}

TEST_F(LocalRecognition, UnloadingUnderRunningRecognitionsLetsThemFinish)
{
    // Loads the model beforehand, so that the three recognitions below start with one in place and
    // the unloading takes it from under them.
    ASSERT_EQ(recognize(speech), "low high");
    const std::array running{start(speech), start(speech), start(speech)};
    service->unloadModel();

    for (const Awaited<QString>& text : running)
        EXPECT_EQ(text.get(), "low high");
    EXPECT_FALSE(service->isModelLoaded());
}

TEST_F(LocalRecognition, AServiceThatIsDestroyedCallsNobodyBack)
{
    const Awaited<QString> text = start(speech);
    service.reset();
    // Gives any callback still queued its chance to run; without this the check below would pass
    // even if one were waiting.
    QCoreApplication::processEvents();
    EXPECT_FALSE(text.isDone());
}

} // namespace
} // namespace norvi
