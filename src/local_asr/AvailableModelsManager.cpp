/*
 * Finds the model catalogue by walking an ordered list of places and keeping the first one that
 * loads. Property lists and JSON files have separate loaders, and both drop entries with unsafe
 * file names before returning. The result stays in cachedModels, where an empty catalogue counts
 * as loaded. When no place yields one, nothing is cached and the next call searches again.
 */
#include "local_asr/AvailableModelsManager.h"

#include "config/PropertyList.h"
#include "util/Files.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace norvi {

namespace {

constexpr auto kPlistName = "/AvailableModels.plist";
constexpr auto kJsonName = "/available_models.json";
// Below /usr/local, or below the home folder.
constexpr auto kCheckoutFolder = "/src/norvi/resources/localASR";
constexpr std::array kProjectMarkers{"CMakePresets.json", "CMakeUserPresets.json", "scripts/packages.txt"};
// Counts the working folder itself, so at most four of its parents are looked at.
constexpr int kProjectSearchDepth = 5;

struct Location {
    QString path;
    /// Names it in the log.
    const char* source;
    // Whether the success message ends with the path as well as the source.
    bool logsPath = false;
};

// The order of the list is the order of preference, since the caller stops at the first place that
// loads.
std::vector<Location> locations(const QString& bundle)
{
    std::vector<Location> all{{bundle + kPlistName, " Bundle plist "},
                              {bundle + "/localASR" + kJsonName, " Bundle JSON "}};
    // Missing bundle resources are taken out before the other places are added. Those stay in the
    // list even when they do not exist, so that logNotFound can report them.
    std::erase_if(all, [](const Location& resource) { return !QFile::exists(resource.path); });

    const QStringList bases{"/usr/local", QDir::homePath()};
    for (const QString& base : bases)
        all.push_back({base + kCheckoutFolder + kPlistName, "源码 plist ", true});
    for (const QString& base : bases)
        all.push_back({base + kCheckoutFolder + kJsonName, "源码目录", true});
    if (const auto root = AvailableModelsManager::findProjectRoot())
        all.push_back({*root + "/lumora/localASR" + kJsonName, "动态查找的源码目录"});
    all.push_back({dataDirectory() + kJsonName, "用户配置目录"});
    return all;
}

void logNotFound(const std::vector<Location>& tried)
{
    Logger::error("[AvailableModels] ❌ 无法找到 available_models.json 文件");
    Logger::error("[AvailableModels] 尝试过的路径:");
    for (const Location& location : tried) {
        // A path shown here as existing was found but could not be loaded; its loader has already
        // logged why.
        Logger::error(QString("[AvailableModels]   - %1 (存在: %2)")
                          .arg(location.path, boolText(QFile::exists(location.path))));
    }
}

// Takes its own copy of the entry because it replaces two of the values before decoding. The
// nested parts are then decoded one by one, so that a bad file does not cost the whole model.
std::optional<AvailableModel> parseModelFromDict(Json entry)
{
    // Swapping in an empty array and default requirements lets the decoding below judge the plain
    // fields alone. A missing key is created as null by the lookup, and null requirements then
    // fail the is_object() test.
    const Json files = std::exchange(entry["files"], Json::array());
    const Json requirements = std::exchange(entry["requirements"], ModelRequirements());
    Result<AvailableModel> model = decodeJson<AvailableModel>(entry);
    if (!model || !isArrayOfObjects(files) || !requirements.is_object()) {
        Logger::error("[AvailableModels] 模型字典缺少必需字段");
        return std::nullopt;
    }

    // A file that does not decode is left out without a log line, and the model is kept with the
    // others.
    for (const Json& file : files) {
        if (const auto decoded = decodeJson<ModelFile>(file))
            model->files.push_back(*decoded);
    }
    // Requirements are all or nothing: if they do not decode, the entry is refused.
    const auto decoded = decodeJson<ModelRequirements>(requirements);
    if (!decoded)
        return std::nullopt;
    model->requirements = *decoded;
    return *model;
}

/// A name from the file, quoted so that it shows where it ends.
QString quoted(const QString& text)
{
    return QString::fromUtf8(encodeJson(Json(text)));
}

/// An entry that would write outside its folder is refused on its own, and the others stay usable.
AvailableModelsManager::Models withoutUnsafeEntries(AvailableModelsManager::Models models)
{
    std::erase_if(models, [](const AvailableModel& model) {
        const std::optional<QString> unsafe = model.unsafeFileName();
        if (unsafe) {
            Logger::error("[AvailableModels] 模型 " + quoted(model.id)
                          + " 的文件名不安全，已跳过: " + quoted(*unsafe));
        }
        return unsafe.has_value();
    });
    return models;
}

// Stands for the top level of the JSON file, so that the generic decoder can reach the list under
// "models".
struct AvailableModelsConfig {
    AvailableModelsManager::Models models;
};

void from_json(const Json& json, AvailableModelsConfig& config)
{
    config.models = requiredField<AvailableModelsManager::Models>(json, "models");
}

} // namespace

AvailableModelsManager::AvailableModelsManager(QString bundleDirectory)
    : m_bundleDirectory(std::move(bundleDirectory))
{
}

AvailableModelsManager::Models AvailableModelsManager::getAvailableModels()
{
    if (cachedModels)
        return *cachedModels;

    Logger::info("[AvailableModels] 开始查找模型配置文件...");
    const std::vector<Location> candidates = locations(m_bundleDirectory);
    for (const auto& [path, source, logsPath] : candidates) {
        if (!QFile::exists(path))
            continue;
        // The file name picks the loader. A loader that fails returns nothing, which leaves
        // cachedModels empty, and the loop moves on to the next place.
        cachedModels = path.endsWith(kPlistName) ? loadFromPlist(path) : loadFromURL(path);
        if (cachedModels) {
            Logger::info(
                QString("[AvailableModels] ✅ 从%1加载了 %2 个可用模型").arg(source).arg(cachedModels->size())
                + (logsPath ? ": " + path : ""));
            return *cachedModels;
        }
    }
    logNotFound(candidates);
    return {};
}

std::optional<AvailableModelsManager::Models> AvailableModelsManager::loadFromURL(const QString& path)
{
    const auto config = readFile(path).and_then(decodeJsonBytes<AvailableModelsConfig>);
    if (!config) {
        Logger::error("[AvailableModels] 加载配置失败 (" + path + "): " + config.error().description);
        return std::nullopt;
    }
    return withoutUnsafeEntries(config->models);
}

std::optional<AvailableModelsManager::Models> AvailableModelsManager::loadFromPlist(const QString& path)
{
    const Result<Json> root = readFile(path).and_then(parsePropertyList);
    if (!root) {
        Logger::error("[AvailableModels] 加载 plist 失败 (" + path + "): " + root.error().description);
        return std::nullopt;
    }
    // find() gives end() for a root that is not an object as well, so this one test covers both a
    // wrong root and a missing key.
    const auto entries = root->find("models");
    if (entries == root->end() || !isArrayOfObjects(*entries)) {
        Logger::error("[AvailableModels] plist 格式错误");
        return std::nullopt;
    }

    Models models;
    for (const Json& entry : *entries) {
        if (const auto model = parseModelFromDict(entry))
            models.push_back(*model);
    }
    return withoutUnsafeEntries(std::move(models));
}

std::optional<QString> AvailableModelsManager::findProjectRoot()
{
    QDir folder = QDir::current();
    for (int level = 0; level < kProjectSearchDepth; ++level) {
        if (std::ranges::any_of(kProjectMarkers, [&](const char* marker) { return folder.exists(marker); }))
            return folder.path();
        // Checked after moving up, so the root folder is never searched unless the program was
        // started there. From /home/a/norvi/build, the folders tried are build, norvi, a and home.
        if (!folder.cdUp() || folder.isRoot())
            break;
    }
    return std::nullopt;
}

} // namespace norvi
