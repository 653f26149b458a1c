/*
 * Builds a recogniser for one dictation by resolving the route from the settings and handing the
 * matching service its options. Both kinds share the same capture engine and clock, and take over
 * the callbacks. Settings and credentials are read during the call, so a later change affects only
 * the next recogniser.
 */
#include "asr/RealtimeASRFactory.h"

#include "asr/FeatureFlags.h"
#include "asr/deepgram/DeepgramLiveRecognizer.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2LiveRecognizer.h"
#include "config/CredentialStore.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "hotwords/HotWordManager.h"
#include "util/Logger.h"

#include <algorithm>
#include <limits>

namespace norvi {

namespace {

// Stands in for the stored type when the domestic provider is chosen for a language that is not
// Chinese.
constexpr auto kMultilingualEngine = "16k_zh_en_2.0";

Duration realtimeTimeout(const Settings& settings)
{
    // In milliseconds, about 24.8 days. The cap also keeps the conversion to an integer in range
    // for huge or infinite input.
    constexpr double kLongestTimer = std::numeric_limits<int>::max();
    const QString text = settings.get(kRealtimeTimeout);
    const bool isUsable = text == text.trimmed() && text.toDouble() > 0;
    const double seconds = (isUsable ? text : QString(kRealtimeTimeout.fallback)).toDouble();
    // "2.5" gives 2500, and "1e12" is cut to 2147483647.
    return Duration(qint64(std::min(seconds * 1000, kLongestTimer)));
}

} // namespace

// Everything but the callbacks and words is held by reference, so these objects have to outlive
// the factory.
RealtimeASRFactory::RealtimeASRFactory(RealtimeAudioCaptureEngine& engine, const Settings& settings,
                                       CredentialStore& credentials, const ServiceAddresses& addresses,
                                       const HotWordManager& hotWords, Clock& clock)
    : m_engine(engine)
    , m_settings(settings)
    , m_credentials(credentials)
    , m_addresses(addresses)
    , m_hotWords(hotWords)
    , m_clock(clock)
{
}

std::unique_ptr<LiveRecognizerProtocol>
RealtimeASRFactory::createRecognizer(LiveRecognizerCallbacks callbacks,
                                     const QStringList& initialHotwords) const
{
    // For the next dictation: this one has to do without.
    for (const Secret secret : {kDeepgramApiKey, kTencentAppId, kTencentSecretId, kTencentSecretKey})
        m_credentials.readAgain(secret);

    const RealtimeRoute route = resolveRealtimeProvider(m_settings);
    if (route.provider == FeatureFlags::ASRProvider::domestic) {
        // A Chinese type doubles as the engine's name: "16k_zh" is passed on unchanged, while
        // "16k_en" is replaced by the multilingual engine.
        const QString engine = route.isChinese ? route.recognitionType : kMultilingualEngine;
        Logger::info(QString("🏭 [RealtimeASRFactory] 路由至【腾讯云 ASR】 (语言: %1, ModelType: %2)")
                         .arg(route.recognitionType, engine));
        return createTencentRecognizer(engine, std::move(callbacks), initialHotwords);
    }

    // Only overseas is left here, since a resolved route is never automatic. The language is
    // reduced to the short form, so "16k_en" is sent as "en".
    const DeepgramLiveRecognizer::Options options{
        m_addresses.deepgram, FeatureFlags::deepgramAPIKey(m_credentials),
        FeatureFlags::deepgramModel(m_settings), deepgramLanguageCode(route.recognitionType)};
    Logger::info(
        QString("🏭 [RealtimeASRFactory] 路由至【Deepgram Nova-3】 (语言: %1 -> dgLang: %2, Model: %3)")
            .arg(route.recognitionType, options.language, options.model));
    return std::make_unique<DeepgramLiveRecognizer>(
        StreamingRecognizer::Setup{m_engine, m_clock, std::move(callbacks), initialHotwords}, options);
}

std::unique_ptr<LiveRecognizerProtocol>
RealtimeASRFactory::createTencentRecognizer(const QString& engineModelType, LiveRecognizerCallbacks callbacks,
                                            const QStringList& initialHotwords) const
{
    // Trimmed so that a space or line break pasted along with a key does not become part of it. A
    // missing one is passed on empty.
    const auto credential = [this](Secret secret) { return m_credentials.get(secret).trimmed(); };
    // The hotword callback captures the manager itself and not this factory, so a recogniser may
    // outlive the factory but not the manager. It converts whichever words it is given when
    // called, which lets updated hotwords go through the same conversion as the initial ones.
    const TencentRealtimeV2LiveRecognizer::Options options{
        .origin = m_addresses.tencent,
        .credentials = {credential(kTencentAppId), credential(kTencentSecretId),
                        credential(kTencentSecretKey)},
        .engineModelType = engineModelType,
        .realtimeTimeout = realtimeTimeout(m_settings),
        .hotwordList =
            [&hotWords = m_hotWords](const QStringList& words) { return hotWords.tencentHotwordList(words); },
    };
    return std::make_unique<TencentRealtimeV2LiveRecognizer>(
        StreamingRecognizer::Setup{m_engine, m_clock, std::move(callbacks), initialHotwords}, options);
}

} // namespace norvi
