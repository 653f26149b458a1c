/*
 * Drives the developer card: provider tabs, pickers for Deepgram's model and language, and a
 * preview of the listening address. The choices live in Settings, whose `changed` is relayed so
 * that the provider and the preview are read again. Deepgram's base address comes in once, as a
 * Result that may hold an error instead.
 */
#include "ui/settings/DeveloperASRViewModel.h"

#include "asr/FeatureFlags.h"
#include "util/Logger.h"

namespace norvi {

namespace {

struct ProviderTab {
    const char* value;
    const char* title;
    const char* icon;
    const char* featureLabel;
    // Used by `selectProvider` for the log, and not handed to the view.
    const char* nameInLog;
};

// The order matters: the view gets the tabs in this order, and `selectProvider` takes an index
// into it.
constexpr std::array kProviderTabs{
    ProviderTab{"auto", "智能路由", "⚡️", "Auto (推荐)", "Auto"},
    ProviderTab{"overseas", "海外模型", "🌐", "Deepgram", "Deepgram"},
    ProviderTab{"domestic", "国内模型", "🇨🇳", "腾讯云 ASR", "腾讯云"},
};

Choice::Options availableDeepgramModels()
{
    // The binding must name every entry, so a change in the number of models fails to compile
    // until this list is brought in line.
    const auto& [nova3, nova2, nova2General] = FeatureFlags::kDeepgramModels;
    return {
        {nova3, "Nova-3 (Latest & Recommended)"}, {nova2, "Nova-2 (Fast)"}, {nova2General, "Nova-2 General"}};
}

Choice::Options availableDeepgramLanguages()
{
    Choice::Options options;
    for (const auto& [code, displayName] : FeatureFlags::kDeepgramLanguageOptions)
        options.push_back({code, displayName});
    return options;
}

QString languageQuery(const QString& code)
{
    // The one code that also sends hints, for zh and en. Another code, such as "en", gives
    // "&language=en", and an empty one leaves the parameter out.
    if (code == "multi")
        return "&language=multi&language_hint=zh&language_hint=en";
    return code.isEmpty() ? QString() : "&language=" + code;
}

} // namespace

DeveloperASRViewModel::DeveloperASRViewModel(Settings& settings, Result<QUrl> deepgram)
    : m_settings(settings)
    , m_deepgram(std::move(deepgram))
    , m_deepgramModel(settings, kDeepgramModel, availableDeepgramModels(),
                      SettingChoice::Unlisted::isUsedAsStored)
    , m_deepgramLanguage(settings, kDeepgramLanguage, availableDeepgramLanguages(),
                         SettingChoice::Unlisted::isUsedAsStored)
{
    connect(&settings, &Settings::changed, this, &DeveloperASRViewModel::changed);
}

QVariantList DeveloperASRViewModel::providerTabs()
{
    QVariantList tabs;
    for (const ProviderTab& tab : kProviderTabs) {
        tabs.append(QVariantMap{{"value", tab.value},
                                {"title", tab.title},
                                {"icon", tab.icon},
                                {"featureLabel", tab.featureLabel}});
    }
    return tabs;
}

void DeveloperASRViewModel::selectProvider(int tab)
{
    // `at` throws for an index outside 0 to 2, before anything is logged or stored.
    const ProviderTab& provider = kProviderTabs.at(tab);
    Logger::info(QString("[Settings] ASR Provider 切换为: %1 (%2)").arg(provider.title, provider.nameInLog));
    m_settings.set(kAsrProvider, provider.value);
}

QString DeveloperASRViewModel::listenURLPreview() const
{
    // Without a base address, the preview shows the error's description in its place.
    if (!m_deepgram)
        return m_deepgram.error().description;
    // Only the model and the language vary. With the language "en", the text ends in
    // "&smart_format=true&language=en".
    return m_deepgram->toString() + "/v1/listen?model=" + m_settings.get(kDeepgramModel)
           + "&encoding=linear16&sample_rate=16000&endpointing=false&smart_format=true"
           + languageQuery(m_settings.get(kDeepgramLanguage));
}

} // namespace norvi
