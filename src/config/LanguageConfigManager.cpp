/*
 * Reads the translation languages from a property list once, at construction, and tells symbol
 * names from emoji. An unusable file leaves the list empty, whereas an unusable entry is merely
 * skipped.
 */
#include "config/LanguageConfigManager.h"

#include "config/PropertyList.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QRegularExpression>

#include <optional>

namespace norvi {

namespace {

// The entry must be an object. It is a copy because looking up a missing key adds a null to it,
// which then fails the string check. "title" and "action" are required but not kept.
std::optional<LanguageConfig> toLanguage(Json entry)
{
    for (const char* key : {"code", "title", "icon", "description", "action"}) {
        if (!entry[key].is_string())
            return std::nullopt;
    }
    const auto text = [&entry](const char* key) { return entry[key].get<QString>(); };
    const bool separatorAfter = entry["separator_after"] == Json(true);
    return LanguageConfig{text("code"), text("icon"), text("description"), separatorAfter};
}

std::optional<std::vector<LanguageConfig>> loadLanguageConfig(const QString& path)
{
    // A failure to read or parse becomes a null value, in which find locates nothing.
    const Json root = readFile(path).and_then(parsePropertyList).value_or(Json());
    const auto entries = root.find("languages");
    if (entries == root.end() || !isArrayOfObjects(*entries))
        return std::nullopt;

    std::vector<LanguageConfig> languages;
    for (const Json& entry : *entries) {
        if (const auto language = toLanguage(entry))
            languages.push_back(*language);
    }
    return languages;
}

} // namespace

LanguageConfigManager::LanguageConfigManager(const QString& path)
{
    if (auto languages = loadLanguageConfig(path)) {
        m_languages = *std::move(languages);
        Logger::info(QString("已加载 %1 个语言配置").arg(m_languages.size()));
    } else {
        Logger::info("无法加载语言配置文件");
    }
}

bool isSymbolName(const QString& icon)
{
    // One character without Unicode's Emoji property is enough: the "g" of "globe" makes it a
    // name. An empty icon gives false.
    static const QRegularExpression notEmoji(R"(\P{Emoji})");
    return icon.contains(notEmoji);
}

} // namespace norvi
