/*
 * Turns the stored settings and credentials into what a recogniser is built from: provider, key,
 * model and language. Values are read afresh at each call, and an unknown provider or a blank
 * model gives a default instead of an error.
 */
#include "asr/FeatureFlags.h"

#include "config/CredentialStore.h"
#include "config/Settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace norvi {

using FeatureFlags::ASRProvider;

ASRProvider FeatureFlags::providerFromRawValue(const QString& text)
{
    // The match is exact, so "Overseas" with a capital counts as unknown.
    const auto found = std::find(kProviderRawValues.begin(), kProviderRawValues.end(), text);
    return found == kProviderRawValues.end() ? ASRProvider::automatic
                                             : ASRProvider(found - kProviderRawValues.begin());
}

QString FeatureFlags::deepgramAPIKey(const CredentialStore& credentials)
{
    return credentials.get(kDeepgramApiKey).trimmed();
}

QString FeatureFlags::deepgramModel(const Settings& settings)
{
    const QString model = settings.get(kDeepgramModel).trimmed();
    return model.isEmpty() ? kDeepgramModel.fallback : model;
}

RealtimeRoute resolveRealtimeProvider(const Settings& settings)
{
    const QString type = settings.get(kRecognitionType);
    RealtimeRoute route{FeatureFlags::providerFromRawValue(settings.get(kAsrProvider)),
                        isChineseRecognitionType(type), type};
    // With "auto", "16k_zh" goes to domestic and "16k_en" to overseas. An explicit provider
    // stands, whatever the language.
    if (route.provider == ASRProvider::automatic)
        route.provider = route.isChinese ? ASRProvider::domestic : ASRProvider::overseas;
    return route;
}

bool isChineseRecognitionType(const QString& type)
{
    // Matches anywhere in the text, so a mixed type such as "16k_zh_en" counts as Chinese too.
    static const QRegularExpression chinese("zh|yue|cantonese|chinese");
    return type.toLower().contains(chinese);
}

QString deepgramLanguageCode(const QString& type)
{
    QString code = type.toLower().trimmed();
    if (code.startsWith("16k_"))
        code.remove(0, 4);
    // Keeps the first part only: "16k_zh_en" has become "zh_en" and gives "zh", while "en-US"
    // gives "en". Text made up of separators alone has no parts and stays as it is.
    for (const char separator : {'_', '-'})
        code = code.split(separator, Qt::SkipEmptyParts).value(0, code);
    if (code == "yue")
        return "zh";
    return code.isEmpty() ? "en" : code;
}

} // namespace norvi
