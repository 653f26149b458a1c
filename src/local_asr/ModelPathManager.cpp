/*
 * Chooses the model in use and derives its folder, main file, missing files and size from that
 * choice. getCurrentModel makes the choice, and the queries for the folder, the file, the gaps and
 * the size each ask it again. Two calls in a row can therefore differ if the settings or the disk
 * change between them. setupModelDirectories and printModelInfo are built on those queries.
 */
#include "local_asr/ModelPathManager.h"

#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QDirIterator>

#include <algorithm>

namespace norvi {

namespace {

/// The component before the last one that holds "model".
std::optional<QString> modelIdIn(const QString& path)
{
    const QStringList components = path.split('/', Qt::SkipEmptyParts);
    // Searches from the end, so a file name is tried before the folders above it:
    // "/data/models/abc/model.onnx" stops at "model.onnx" and gives "abc". Stopping above 0 keeps
    // index - 1 valid, and an empty path skips the loop.
    for (qsizetype index = components.size() - 1; index > 0; --index) {
        if (components[index].contains("model"))
            return components[index - 1];
    }
    return std::nullopt;
}

QStringList requiredFiles(const AvailableModel& model)
{
    // Keeps the catalogue's order, which matters because modelFilePath falls back on the first
    // name.
    QStringList names;
    for (const ModelFile& file : model.files) {
        if (file.required)
            names << file.name;
    }
    return names;
}

Result<> createIfMissing(const QString& folder, const QString& logLine)
{
    if (QFileInfo::exists(folder))
        return {};
    return createDirectory(folder).map([&] { Logger::info(logLine + folder); });
}

} // namespace

ModelPathManager::ModelPathManager(AvailableModelsManager& catalogue, const Settings& settings)
    : m_catalogue(catalogue)
    , m_settings(settings)
{
}

std::optional<AvailableModel> ModelPathManager::getCurrentModel() const
{
    // The iterators below point into this local list, so the model is returned as a copy. The
    // check for an empty list is what makes models.front() valid at the end.
    const std::vector<AvailableModel> models = m_catalogue.getAvailableModels();
    if (models.empty())
        return std::nullopt;
    // An id that the catalogue does not list is no error; the search goes on with the installed
    // models.
    if (const auto id = modelIdIn(m_settings.get(kLocalModelPath))) {
        if (const auto stored = std::ranges::find(models, *id, &AvailableModel::id); stored != models.end())
            return *stored;
    }
    const auto installed = std::ranges::find_if(models, &AvailableModel::isInstalled);
    return installed != models.end() ? *installed : models.front();
}

QString ModelPathManager::modelsRootDirectory()
{
    return dataDirectory() + "/models";
}

QString ModelPathManager::currentModelDirectory() const
{
    const auto model = getCurrentModel();
    return model ? model->resolvedInstallPath() : modelsRootDirectory() + "/default";
}

QString ModelPathManager::modelFilePath() const
{
    const auto model = getCurrentModel();
    if (!model)
        return currentModelDirectory() + '/' + kDefaultModelFile;
    // A model file found on disk wins. Otherwise this is the path where the first required file
    // belongs, which may not exist yet.
    return model->installedModelFile().value_or(model->resolvedInstallPath() + '/'
                                                + requiredFiles(*model).value(0, kDefaultModelFile));
}

QStringList ModelPathManager::checkModelFiles() const
{
    const auto model = getCurrentModel();
    if (!model)
        return {"配置文件中没有找到模型定义"};

    // With no required names there is nothing to compare, so isInstalled decides, and the answer
    // is then a text naming two alternatives, not one file name.
    QStringList missing = requiredFiles(*model);
    if (missing.isEmpty() && !model->isInstalled())
        return {"model.onnx 或 model_quant.onnx"};
    const QDir folder(model->resolvedInstallPath());
    // Starts from all required names and strikes out those present: of a and b, with a on disk, b
    // remains.
    missing.removeIf([&folder](const QString& name) { return folder.exists(name); });
    return missing;
}

double ModelPathManager::totalModelSizeMB() const
{
    qint64 bytes = 0;
    QDirIterator files(currentModelDirectory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += files.nextFileInfo().size();
    // Converting before dividing keeps the fraction: 1572864 bytes give 1.5.
    return double(bytes) / 1024 / 1024;
}

Result<> ModelPathManager::setupModelDirectories() const
{
    // The root comes first; if it fails, the second step is skipped and its error is returned.
    return createIfMissing(modelsRootDirectory(), "[ModelPath] 创建模型根目录: ").and_then([this] {
        return createIfMissing(currentModelDirectory(), "[ModelPath] 创建模型目录: ");
    });
}

void ModelPathManager::printModelInfo() const
{
    Logger::info("[ModelPath] ===== 模型路径信息 =====");
    Logger::info("[ModelPath] 模型根目录: " + modelsRootDirectory());
    if (const auto model = getCurrentModel()) {
        Logger::info(QString("[ModelPath] 当前模型: %1 (%2)").arg(model->name, model->id));
        Logger::info("[ModelPath] 模型目录: " + currentModelDirectory());
        Logger::info("[ModelPath] 模型文件: " + modelFilePath());
    } else {
        Logger::warning("[ModelPath] 未找到可用模型配置");
    }

    // Without a model the check returns one message, so the branch for missing files runs and no
    // size is logged.
    if (const QStringList missing = checkModelFiles(); missing.isEmpty()) {
        Logger::info("[ModelPath] ✅ 模型文件已就绪");
        Logger::info(QString("[ModelPath] 📦 模型总大小: %1 MB").arg(totalModelSizeMB(), 0, 'f', 2));
    } else {
        Logger::warning("[ModelPath] ❌ 缺少模型文件:");
        for (const QString& name : missing)
            Logger::warning("[ModelPath]    - " + name);
    }
    Logger::info("[ModelPath] =======================");
}

} // namespace norvi
