/*
 * Declares the choice of speech provider and the functions that derive it, with its model and
 * language, from stored text. resolveRealtimeProvider() gives the route that the recogniser
 * factory branches on.
 */
#pragma once

#include <QString>

#include <array>

namespace norvi {

class CredentialStore;
class Settings;

namespace FeatureFlags {

// The parser casts a position in kProviderRawValues to this type, so a new case needs its text at
// the same position.
enum class ASRProvider { automatic, overseas, domestic };

/// As they are stored, in the order of the cases.
inline constexpr std::array kProviderRawValues{"auto", "overseas", "domestic"};

/// Any unknown text gives `automatic`.
ASRProvider providerFromRawValue(const QString& text);

struct DeepgramLanguageOption {
    const char* code;
    const char* displayName;
};

// The size is written out: an eighth entry will not compile until it is raised, and too large a
// size leaves null pointers at the end.
inline constexpr std::array<DeepgramLanguageOption, 7> kDeepgramLanguageOptions{{
    {"en", "English (en) - Default"},
    {"multi", "Multilingual (Code-switching 中英混说)"},
    {"zh", "Chinese (zh)"},
    {"ja", "Japanese (ja)"},
    {"es", "Spanish (es)"},
    {"fr", "French (fr)"},
    {"de", "German (de)"},
}};

inline constexpr std::array kDeepgramModels{"nova-3", "nova-2", "nova-2-general"};

QString deepgramAPIKey(const CredentialStore& credentials);
QString deepgramModel(const Settings& settings);

} // namespace FeatureFlags

struct RealtimeRoute {
    /// Never `automatic`.
    FeatureFlags::ASRProvider provider;
    // Kept beside the provider because an explicit choice can pair either provider with any
    // language.
    bool isChinese;
    QString recognitionType;
};

RealtimeRoute resolveRealtimeProvider(const Settings& settings);
bool isChineseRecognitionType(const QString& type);
QString deepgramLanguageCode(const QString& type);

} // namespace norvi
