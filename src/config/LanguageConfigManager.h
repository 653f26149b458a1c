#pragma once

#include <QString>

#include <vector>

namespace norvi {

/// A language that a dictation can be translated into.
struct LanguageConfig {
    QString code;
    /// A symbol name or an emoji.
    QString icon;
    QString description;
    bool separatorAfter = false;
};

class LanguageConfigManager {
public:
    explicit LanguageConfigManager(const QString& path = ":/norvi/LanguageConfig.plist");

    /// Empty when the file cannot be used.
    const std::vector<LanguageConfig>& languages() const { return m_languages; }

private:
    std::vector<LanguageConfig> m_languages;
};

/// Whether an icon is a symbol's name rather than emoji.
bool isSymbolName(const QString& icon);

} // namespace norvi
