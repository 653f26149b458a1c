/*
 * Offers one shared speech model to the application: it checks for the files, loads and unloads
 * the model, and recognises audio with it. preloadModel() and recognizeAudio() take the model from
 * beginJob(), hand the slow part to m_queue and call endJob() in the callback beside it, so the
 * work itself touches neither the job count nor m_model. The public methods other than the
 * constructor begin with setUpOnFirstUse(), which acts only once.
 */
#include "local_asr/LocalASRService.h"

#include "config/Settings.h"
#include "local_asr/FbankFeatureExtractor.h"
#include "local_asr/LocalModel.h"
#include "local_asr/ModelPathManager.h"
#include "media/AudioPreprocessor.h"
#include "util/Logger.h"

#include <QFile>

#include <utility>

namespace norvi {

namespace {

Result<QByteArray> preprocessAudio(const QByteArray& audioData)
{
    Logger::info("[LocalASR] 开始音频预处理...");
    Result<QByteArray> pcm = AudioPreprocessor::convertToPCM(audioData, FbankFeatureExtractor::kSampleRate);
    if (!pcm) {
        Logger::error("[LocalASR] ❌ 音频预处理失败: " + pcm.error().description);
        return failure(localASRError(LocalASRError::audioPreprocessingFailed, pcm.error().description));
    }
    Logger::info(QString("[LocalASR] ✅ 音频预处理完成，PCM 大小: %1 bytes").arg(pcm->size()));
    return pcm;
}

// Runs as queued work. The audio is converted first, so input that can't be converted fails before
// runInference() would load the model.
Result<QString> recognize(const QByteArray& audioData, LocalModel& model)
{
    Result<QString> text = preprocessAudio(audioData).and_then([&model](const QByteArray& pcm) {
        Logger::info(QString("[LocalASR] 音频预处理完成，大小: %1 bytes").arg(pcm.size()));
        return model.runInference(pcm);
    });
    if (text) {
        Logger::info("[LocalASR] 识别成功: " + *text);
    } else if (text.error().domain == kLocalASRErrorDomain) {
        Logger::error("[LocalASR] 识别失败: " + text.error().description);
    } else {
        Logger::error("[LocalASR] 未知错误: " + text.error().description);
        // Errors from other domains are wrapped, while those of this domain pass unchanged, so the
        // caller meets a single domain.
        return failure(localASRError(LocalASRError::unknownError, text.error().description));
    }
    return text;
}

} // namespace

LocalASRService::LocalASRService(const Settings& settings, const ModelPathManager& paths)
    : m_settings(settings)
    , m_paths(paths)
{
}

bool LocalASRService::isModelAvailable() const
{
    setUpOnFirstUse();
    // A custom path decides alone: if its file is missing, the answer is false even when the
    // default model is complete.
    if (const QString path = m_settings.get(kLocalModelPath); !path.isEmpty()) {
        const bool exists = QFile::exists(path);
        if (exists)
            Logger::info("[LocalASR] ✅ 找到自定义模型文件: " + path);
        else
            Logger::warning("[LocalASR] 自定义模型文件不存在: " + path);
        return exists;
    }
    const QStringList missing = m_paths.checkModelFiles();
    if (!missing.isEmpty())
        Logger::warning("[LocalASR] 模型文件缺失: " + missing.join(", "));
    return missing.isEmpty();
}

bool LocalASRService::isModelLoaded() const
{
    setUpOnFirstUse();
    // Both tests are needed: the object exists from the start of its first job, before it is
    // loaded, and for a while after a failed load.
    return m_model && m_model->isLoaded();
}

void LocalASRService::preloadModel()
{
    setUpOnFirstUse();
    // The flag covers the time in which the model exists but isn't loaded yet. A load begun by a
    // recognition doesn't set it; the preload then shares that model and waits for the same load.
    if (isModelLoaded() || m_isPreloading) {
        Logger::info("[LocalASR] 模型已加载或正在加载中，跳过预加载");
        return;
    }
    if (!isModelAvailable()) {
        Logger::warning("[LocalASR] 模型文件不可用，跳过预加载");
        return;
    }

    m_isPreloading = true;
    Logger::info("[LocalASR] 🚀 开始后台预加载模型...");
    // The capture calls beginJob() here, before the work is queued, so the count rises at once and
    // the work owns a share of the model.
    m_queue.run([model = beginJob()] { return model->initializeModel(); },
                [this](const Result<>& loaded) {
                    // Cleared after a failure too, so that a later call can try again.
                    m_isPreloading = false;
                    endJob();
                    if (loaded)
                        Logger::info("[LocalASR] ✅ 模型预加载完成");
                    else
                        Logger::error("[LocalASR] ❌ 模型预加载失败: " + loaded.error().description);
                });
}

void LocalASRService::unloadModel()
{
    setUpOnFirstUse();
    if (!isModelLoaded()) {
        Logger::info("[LocalASR] 模型未加载，无需卸载");
        return;
    }
    Logger::info("[LocalASR] 🔄 开始卸载模型...");
    // Gives up only this service's share. A job that starts afterwards creates a new model, even
    // while an older job still uses the previous one.
    m_model.reset();
    Logger::info("[LocalASR] ✅ 模型已卸载，内存已释放");
}

void LocalASRService::recognizeAudio(const QByteArray& audioData, Completion<QString> completion)
{
    setUpOnFirstUse();
    Logger::info(QString("[LocalASR] 开始本地语音识别，音频大小: %1 bytes").arg(audioData.size()));
    if (!isModelAvailable()) {
        const Error error = localASRError(LocalASRError::modelNotAvailable);
        Logger::error("[LocalASR] " + error.description);
        // No job has begun on this path, so endJob() must not be called.
        completion(failure(error));
        return;
    }

    m_queue.run([audioData, model = beginJob()] { return recognize(audioData, *model); },
                [this, completion = std::move(completion)](Result<QString> text) {
                    // The job ends before the caller is told, so a completion that starts another
                    // recognition finds the count settled and a failed model already dropped.
                    endJob();
                    completion(std::move(text));
                });
}

void LocalASRService::setUpOnFirstUse() const
{
    // Only the first call gets the old value false and goes on.
    if (std::exchange(m_isSetUp, true))
        return;
    setupModelDirectory();
    // Only for the log: each load reads the path afresh.
    loadModelPath();
}

void LocalASRService::setupModelDirectory() const
{
    if (const Result<> created = m_paths.setupModelDirectories(); !created)
        Logger::error("[LocalASR] 创建模型目录失败: " + created.error().description);
}

QString LocalASRService::loadModelPath() const
{
    const QString custom = m_settings.get(kLocalModelPath);
    const QString path = custom.isEmpty() ? m_paths.modelFilePath() : custom;
    Logger::info((custom.isEmpty() ? "[LocalASR] 使用默认模型路径: " : "[LocalASR] 使用自定义模型路径: ")
                 + path);
    m_paths.printModelInfo();
    return path;
}

// Needs exactly one endJob() for each call. Jobs that overlap get the same model, which is
// therefore loaded once.
std::shared_ptr<LocalModel> LocalASRService::beginJob()
{
    ++m_jobCount;
    if (!m_model)
        m_model = std::make_shared<LocalModel>(loadModelPath());
    return m_model;
}

// A model keeps the outcome of a failed load, so it has to be replaced before another attempt.
// With two jobs on such a model, the first end takes the count to 1 and keeps it, the second to 0
// and drops it.
void LocalASRService::endJob()
{
    // The next job then reads the setting and the files afresh.
    if (--m_jobCount == 0 && !isModelLoaded())
        m_model.reset();
}

} // namespace norvi
