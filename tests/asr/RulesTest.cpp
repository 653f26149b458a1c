#include "asr/FeatureFlags.h"
#include "asr/deepgram/DeepgramResponse.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "config/Settings.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Routing, ChineseGoesToTencentUnlessAProviderIsChosen)
{
    using enum FeatureFlags::ASRProvider;
    Settings settings;
    for (const auto& [chosen, type, provider] : {std::tuple("auto", "16k_zh", domestic),
                                                 {"auto", "16k_YUE", domestic},
                                                 {"auto", "16k_ja", overseas},
                                                 {"unknown", "16k_zh", domestic},
                                                 {"overseas", "16k_zh", overseas},
                                                 {"domestic", "16k_en", domestic}}) {
        settings.set(kAsrProvider, chosen);
        settings.set(kRecognitionType, type);
        EXPECT_EQ(resolveRealtimeProvider(settings).provider, provider) << chosen << ' ' << type;
    }
    for (const auto& [type, code] :
         {std::pair("16k_zh-TW", "zh"), {"16k_yue", "zh"}, {"16k_en_large", "en"}, {"", "en"}})
        EXPECT_EQ(deepgramLanguageCode(type), code);
}

TEST(DeepgramSegments, ChineseRunsOnWithoutSpaces)
{
    EXPECT_EQ(joinTranscriptSegments({" one ", "", "two", "你好", "世界。", "Qt"}), "one two 你好世界。Qt");
}

TEST(TencentErrors, NameTheCodeAndQuoteNoAddress)
{
    using namespace TencentRealtimeV2Error;
    EXPECT_EQ(userFacingMessage(server(4002, " bad ")),
              "Recognition failed: authentication failed 4002 (bad)");
    EXPECT_EQ(userFacingMessage(server(5000, "see https://example.com")),
              "Recognition failed: server error 5000");
    EXPECT_THAT(userFacingMessage(server(6001, "")), HasText("proxy or VPN"));
}

} // namespace
} // namespace norvi
