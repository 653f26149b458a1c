/*
 * Loads a speech model and takes PCM through it to text. runInference() first goes through
 * initializeModel(), which loads once and remembers the outcome. Then it computes filter-bank
 * features, joins the frames into rows, normalises them if statistics were loaded, runs the engine
 * and decodes the token ids. The first step that fails ends the chain, and its error is returned.
 */
#include "local_asr/LocalModel.h"

#include "local_asr/FbankFeatureExtractor.h"
#include "local_asr/LocalASRError.h"
#include "media/AudioPreprocessor.h"
#include "util/Logger.h"

#include <QFileInfo>

namespace norvi {

namespace {

// A model's statistics are those of samples at 16-bit scale, and the filter bank doubles each magnitude.
constexpr float kSampleScale = 32767.0f / 2;

// Serves both ways to end up without text: audio that gives no rows, and tokens that decode to
// nothing.
tl::unexpected<Error> emptyResult()
{
    Logger::warning("[LocalASR] 识别结果为空");
    return failure(localASRError(LocalASRError::inferenceFailed, "识别结果为空"));
}

} // namespace

LocalModel::LocalModel(QString modelPath)
    : m_modelPath(std::move(modelPath))
{
}

Result<> LocalModel::initializeModel()
{
    // A failure is stored like a success and also uses up the flag, so this object never tries
    // again; another attempt takes a new LocalModel.
    std::call_once(m_loading, [this] {
        m_outcome = load();
        // The engine may have loaded before the tokens failed. Replacing it lets go of that half.
        if (!m_outcome)
            m_inferenceEngine = {};
        // Set last, because isLoaded() reads it without waiting for the flag and must not see a
        // model that is still loading.
        m_isLoaded = m_outcome.has_value();
    });
    return m_outcome;
}

Result<QString> LocalModel::runInference(const QByteArray& pcm)
{
    Logger::info("[LocalASR] 开始模型推理...");
    const Result<FeatureMatrix> features = initializeModel().and_then([&] { return extractFeatures(pcm); });
    if (!features)
        return failure(features.error());
    if (features->frameCount() == 0)
        return emptyResult();
    return m_inferenceEngine.runInference(*features).and_then(
        [this](const auto& ids) { return decode(ids); });
}

Result<> LocalModel::load()
{
    Logger::info("[LocalASR] 初始化 ONNX 模型: " + m_modelPath);
    const QString folder = QFileInfo(m_modelPath).path();
    // The engine is required, and the tokens are read only once it has loaded.
    const Result<> loaded = m_inferenceEngine.loadModel(m_modelPath).and_then([&] {
        return loadTokens(folder + "/tokens.json");
    });
    if (!loaded)
        return loaded;

    loadNormalizer(folder + "/am.mvn");
    Logger::info(QString("[LocalASR] ✅ LFR 处理器初始化完成 (m=%1, n=%2)")
                     .arg(m_lfrProcessor.lfrM)
                     .arg(m_lfrProcessor.lfrN));
    Logger::info("[LocalASR] ✅ 模型初始化完成");
    return {};
}

// A missing file is accepted, but one that exists and can't be read fails the whole load.
Result<> LocalModel::loadTokens(const QString& path)
{
    if (QFileInfo::exists(path))
        return m_tokenDecoder.loadTokens(path);
    Logger::warning("[LocalASR] tokens.json 不存在，使用简单解码");
    return {};
}

void LocalModel::loadNormalizer(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        Logger::info("[LocalASR] ℹ️ am.mvn 不存在，将跳过 CMVN 归一化");
        return;
    }
    // Filled apart and moved in only on success, so the member stays empty after a failure and
    // extractFeatures() skips the step. Neither case fails the load.
    CMVNNormalizer normalizer;
    if (const Result<> loaded = normalizer.loadFromFile(path); !loaded) {
        Logger::warning("[LocalASR] ⚠️ CMVN 加载失败: " + loaded.error().description);
        return;
    }
    m_cmvnNormalizer = std::move(normalizer);
    Logger::info("[LocalASR] ✅ CMVN 归一化器加载成功");
}

Result<FeatureMatrix> LocalModel::extractFeatures(const QByteArray& pcm) const
{
    std::vector<float> samples = AudioPreprocessor::pcm16ToFloat(pcm);
    // Must come before the filter bank: its energies are logarithms, so a missing factor would
    // shift them all against the statistics. A sample of 0.5 becomes 8191.75.
    for (float& sample : samples)
        sample *= kSampleScale;

    const FeatureMatrix frames = FbankFeatureExtractor().extractFeatures(samples);
    Logger::info("[LocalASR] Fbank 特征形状: " + frames.shape());
    FeatureMatrix rows = m_lfrProcessor.process(frames);
    Logger::info("[LocalASR] LFR 处理后特征形状: " + rows.shape());
    if (!m_cmvnNormalizer) {
        Logger::info("[LocalASR] ⚠️ 跳过 CMVN 归一化（am.mvn 不存在）");
        return rows;
    }

    Result<FeatureMatrix> normalized = m_cmvnNormalizer->normalize(std::move(rows));
    if (normalized)
        Logger::info("[LocalASR] CMVN 归一化后特征形状: " + normalized->shape());
    return normalized;
}

Result<QString> LocalModel::decode(const std::vector<qint64>& tokenIDs) const
{
    const QString text = m_tokenDecoder.decode(tokenIDs);
    if (text.isEmpty())
        return emptyResult();
    Logger::info("[LocalASR] ✅ 识别成功: " + text);
    return text;
}

} // namespace norvi
