/*
 * Builds the four pickers on their settings keys and names the engine that dictation would resolve
 * to. Changes in Settings are relayed as `changed`, on which QML reads the engine label and the
 * switch again.
 */
#include "ui/settings/CloudEngineViewModel.h"

#include "asr/FeatureFlags.h"
#include "config/LanguageManager.h"
#include "util/Logger.h"

namespace norvi {

namespace {

using enum SettingChoice::Unlisted;

// Languages go after the options passed in, which puts "Default" at the head of the output
// languages.
Choice::Options languageOptions(const LanguageManager& languages, Choice::Options options = {})
{
    for (const RecognitionLanguage& language : languages.languages())
        options.push_back({language.value, language.name});
    return options;
}

Choice::Options providerOptions()
{
    // DeveloperASRViewModel writes these same three values to the same setting, so both lists must
    // change together.
    return {{"auto", "Auto (Smart Routing)"},
            {"overseas", "Deepgram (Overseas)"},
            {"domestic", "Tencent Cloud (Domestic)"}};
}

Choice::Options keyOptions()
{
    return {{"enter", "Enter"}, {"shift_enter", "Shift+Enter"}, {"ctrl_enter", "Ctrl+Enter"}};
}

} // namespace

// For a stored value outside the options, the language pickers pass `isUsedAsStored`, the provider
// and key pickers `meansTheFallback`.
CloudEngineViewModel::CloudEngineViewModel(Settings& settings, const LanguageManager& languages)
    : m_settings(settings)
    , m_recognitionLanguage(settings, kRecognitionType, languageOptions(languages), isUsedAsStored)
    , m_asrProvider(settings, kAsrProvider, providerOptions(), meansTheFallback)
    , m_outputLanguage(settings, kOutputLanguage,
                       languageOptions(languages, {{kOutputLanguage.fallback, "Default"}}), isUsedAsStored)
    , m_overOverKeyType(settings, kOverOverKey, keyOptions(), meansTheFallback)
{
    connect(&settings, &Settings::changed, this, &CloudEngineViewModel::changed);
    // Hears `valueChanged`, not `chosen`, because by then `value` already returns the new
    // provider.
    connect(&m_asrProvider, &Choice::valueChanged, this,
            [this] { Logger::info("[Settings] ASR Provider 切换为: " + m_asrProvider.value()); });
}

QString CloudEngineViewModel::activeEngineLabel() const
{
    // Asks the resolver instead of reading the picker, since "auto" names no engine.
    const bool isTencent =
        resolveRealtimeProvider(m_settings).provider == FeatureFlags::ASRProvider::domestic;
    return isTencent ? "🇨🇳 Tencent Cloud ASR (Best for Chinese & Cantonese)"
                     : "🌐 Deepgram Nova-3 (Best for English & Global)";
}

} // namespace norvi
