#include "config/LanguageConfigManager.h"

#include "util/Files.h"
#include "util/Logger.h"

#include <QRegularExpression>

#include <plist/plist.h>

#include <memory>
#include <optional>

namespace norvi {

namespace {

plist_t member(plist_t dictionary, const char* key, plist_type type)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    return plist_get_node_type(node) == type ? node : nullptr;
}

std::optional<LanguageConfig> toLanguage(plist_t entry)
{
    for (const char* key : {"code", "title", "icon", "description", "action"}) {
        if (!member(entry, key, PLIST_STRING))
            return std::nullopt;
    }
    const auto text = [entry](const char* key) {
        return QString::fromUtf8(plist_get_string_ptr(plist_dict_get_item(entry, key), nullptr));
    };
    const bool separatorAfter = plist_bool_val_is_true(member(entry, "separator_after", PLIST_BOOLEAN));
    return LanguageConfig{text("code"), text("icon"), text("description"), separatorAfter};
}

std::optional<std::vector<LanguageConfig>> loadLanguageConfig(const QString& path)
{
    const QByteArray bytes = readFile(path).value_or(QByteArray());
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    const std::unique_ptr<void, decltype(&plist_free)> owner(root, plist_free);

    plist_t entries = member(root, "languages", PLIST_ARRAY);
    if (!entries)
        return std::nullopt;

    std::vector<LanguageConfig> languages;
    for (uint32_t index = 0; index < plist_array_get_size(entries); ++index) {
        plist_t entry = plist_array_get_item(entries, index);
        if (plist_get_node_type(entry) != PLIST_DICT)
            return std::nullopt;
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
    static const QRegularExpression notEmoji(R"(\P{Emoji})");
    return icon.contains(notEmoji);
}

} // namespace norvi
