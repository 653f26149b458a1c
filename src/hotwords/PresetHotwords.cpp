/*
 * Answers two questions from a JSON file of categories: which words suit an application, and which
 * word an alias stands for. Both lookups go through categories(), which loads the file on demand
 * and keeps the result in m_presetConfig. Only a successful load is kept, so after a failure the
 * next lookup tries the disk again.
 */
#include "hotwords/PresetHotwords.h"

#include "util/Files.h"
#include "util/Json.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <QFile>

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kDevelopmentCopy = "lumora/preset_hotwords.json";

bool appliesTo(const HotwordCategory& category, const QString& applicationId)
{
    // A trailing "*" is cut off and the rest compared as a prefix: "com.example.*" covers
    // "com.example.mail" but not "com.example". A lone "*" leaves an empty prefix, which covers
    // every id. Both comparisons are case-sensitive.
    return std::ranges::any_of(category.apps, [&](const QString& pattern) {
        return pattern.endsWith('*') ? applicationId.startsWith(pattern.chopped(1))
                                     : applicationId == pattern;
    });
}

} // namespace

// The fields that are read and dropped have no use here, but a file without them is not a preset file.
static void from_json(const Json& json, HotwordCategory& category)
{
    const auto apps = requiredField<Json>(json, "apps");
    requiredField<QString>(json, "name");
    requiredField<QStringList>(apps, "windows");
    // Assigning the whole category also empties its aliases, so this has to come before the loop
    // that fills them.
    category = {requiredField<QString>(json, "id"), requiredField<QStringList>(apps, kOsType),
                requiredField<QStringList>(json, "words")};

    const Json aliases = optionalField<Json>(json, "aliases").value_or(Json::object());
    for (const auto& [word, _] : aliases.get_ref<const Json::object_t&>())
        category.aliases[QString::fromStdString(word)] = requiredField<QStringList>(aliases, word.c_str());
}

static void from_json(const Json& json, PresetHotwordsConfig& config)
{
    requiredField<QString>(json, "updated_at");
    config = {requiredField<QString>(json, "version"),
              requiredField<std::vector<HotwordCategory>>(json, "categories")};
}

QString PresetHotwords::presetCacheFileURL()
{
    return dataDirectory() + "/preset_hotwords_cache.json";
}

PresetHotwords::PresetHotwords(QString resourcePath)
    : m_resourcePath(std::move(resourcePath))
{
}

QStringList PresetHotwords::wordsFor(const QString& applicationId)
{
    // categories() returns a copy, so it is held here for as long as the iterator below points
    // into it.
    const std::vector<HotwordCategory> all = categories();
    auto category = std::ranges::find_if(all, [&](const auto& one) { return appliesTo(one, applicationId); });
    // Only the first match counts. If it has no words, the general category is used, even when a
    // later category also matches.
    if (category == all.end() || category->words.isEmpty())
        category = std::ranges::find(all, QString("general"), &HotwordCategory::id);
    return category == all.end() ? QStringList() : category->words;
}

QMap<QString, QString> PresetHotwords::aliasMap()
{
    QMap<QString, QString> words;
    for (const HotwordCategory& category : categories()) {
        for (const auto& [word, aliases] : category.aliases.asKeyValueRange()) {
            // Keys are trimmed and lowered, so " Foo " is stored as "foo". When two words share an
            // alias, the one read later wins.
            for (const QString& alias : aliases)
                words[alias.trimmed().toLower()] = word;
        }
    }
    // Aliases made only of spaces have all been trimmed to the same empty key, which is dropped
    // here in one go.
    words.remove(QString());
    return words;
}

std::vector<HotwordCategory> PresetHotwords::categories()
{
    if (!m_presetConfig)
        m_presetConfig = loadPresetHotwordsConfig();
    return m_presetConfig.value_or(PresetHotwordsConfig()).categories;
}

std::optional<PresetHotwordsConfig> PresetHotwords::loadPresetHotwordsConfig() const
{
    // A copy in the data folder that cannot be read or decoded is passed over without a log line,
    // and the built-in presets are tried next.
    if (const auto cached = readFile(presetCacheFileURL()).and_then(decodeJsonBytes<PresetHotwordsConfig>)) {
        Logger::print("[HotWordManager] ✅ 从本地缓存加载最新预置热词，版本: " + cached->version);
        return *cached;
    }
    // The development copy is a relative path, so it is found only from a suitable working folder.
    const Result<QByteArray> bytes =
        readFile(QFile::exists(m_resourcePath) ? m_resourcePath : kDevelopmentCopy);
    if (!bytes) {
        Logger::print("[HotWordManager] ⚠️ 未找到内置 preset_hotwords.json");
        return std::nullopt;
    }
    const auto builtIn = decodeJsonBytes<PresetHotwordsConfig>(*bytes);
    if (!builtIn) {
        Logger::print("[HotWordManager] ❌ 解析内置热词失败: " + builtIn.error().description);
        return std::nullopt;
    }
    Logger::print("[HotWordManager] ✅ 加载 App 内置预置热词配置，版本: " + builtIn->version);
    return *builtIn;
}

} // namespace norvi
