#pragma once

#include <QString>

#include <vector>

namespace norvi {

struct RecognitionLanguage {
    /// The recognition type, such as "16k_en".
    QString value;
    QString name;

    bool operator==(const RecognitionLanguage&) const = default;
};

/// The languages that can be dictated in.
class LanguageManager {
public:
    explicit LanguageManager(const QString& path = ":/norvi/qasr.json");

    /// One built-in entry when the file cannot be used.
    const std::vector<RecognitionLanguage>& languages() const { return m_languages; }

private:
    std::vector<RecognitionLanguage> m_languages;
};

} // namespace norvi
