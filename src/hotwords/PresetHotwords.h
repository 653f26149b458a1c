#pragma once

#include <QMap>
#include <QStringList>

#include <optional>
#include <vector>

namespace norvi {

struct HotwordCategory {
    QString id;
    /// Application ids. One that ends in "*" stands for all that begin like it.
    QStringList apps;
    QStringList words;
    /// From a word to what it is misheard as.
    QMap<QString, QStringList> aliases;
};

struct PresetHotwordsConfig {
    QString version;
    std::vector<HotwordCategory> categories;
};

/// The vocabularies that come with Norvi, unless the user's data folder holds others. Read on first use.
class PresetHotwords {
public:
    static QString presetCacheFileURL();

    explicit PresetHotwords(QString resourcePath = ":/norvi/preset_hotwords.json");

    /// Of the first category that names the application; failing that, of the category "general".
    QStringList wordsFor(const QString& applicationId);
    /// From an alias in lower case to its word.
    QMap<QString, QString> aliasMap();

private:
    std::vector<HotwordCategory> categories();
    std::optional<PresetHotwordsConfig> loadPresetHotwordsConfig() const;

    const QString m_resourcePath;
    std::optional<PresetHotwordsConfig> m_presetConfig;
};

} // namespace norvi
