/*
 * Checks the wording users see for a failure, with one table for streaming sessions and one for
 * recorded files. Each row pairs an Error with the exact message, and rows that match several
 * rules fix which rule wins.
 */
#include "dictation/FailureMessages.h"

#include "api/QASRService.h"
#include "asr/deepgram/DeepgramError.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "support/Testing.h"
#include "util/UrlLoadingError.h"

namespace norvi {
namespace {

using Cases = std::vector<std::pair<Error, QString>>;

constexpr auto kRegion = ": network proxy or region error 6001. Please check your proxy or VPN.";

// The region message appears whether 6001 is the code or the fourth value, and it also wins over
// the rule for links. Text with a link is replaced as a whole, so the key in it is not shown;
// other text is trimmed and follows the prefix.
TEST(FailureMessages, OfAStreamingSession)
{
    const QString region = QString("Launch failed") + kRegion;
    const Cases cases{
        {DeepgramError::serverError("6001"), "Deepgram 识别服务异常: 6001"},
        {{.domain = TencentRealtimeV2Error::kDomain, .description = "6001", .failureReason = "稍后再试"},
         "稍后再试"},
        {urlLoadingError(UrlLoadingCode::timedOut), "语音网络连接失败，请检查网络或代理/VPN设置"},
        {{kUrlLoadingErrorDomain, -1002, "unsupported"}, "Launch failed: unsupported"},
        {{"Other", -1009, " No Microphone\n"}, "Launch failed: No Microphone"},
        {{"Other", 6001, "refused"}, region},
        {{"Other", 1, "refused", 6001}, region},
        {{"Other", 1, "跨境流量 https://example.com"}, region},
        {{"Other", 1, "see https://example.com/?key=secret"}, "Launch failed: network or server error"},
        {{"Other", 1, " \n"}, "Launch failed"},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(realtimeFailureMessage(error, kLaunchFailedPrefix), message)
            << testing::PrintToString(error);
}

// A number inside the text counts too: with code 6001 and the text "token 4004", 4004 wins. The
// word "token" alone, in either case, asks for sign-in, whereas a bare 401 from another domain
// does not.
TEST(FailureMessages, OfAFile)
{
    const QString signIn = "Please sign in before using voice recognition";
    const Cases cases{
        {{"Other", 6001, "token 4004"}, "Recognition failed: ASR 4004, QFLLT"},
        {{"Other", 1, "refused", 4004}, "Recognition failed: ASR 4004, QFLLT"},
        {{"Other", 1, "token 6001"}, QString("Recognition failed") + kRegion},
        {{kQASRServiceErrorDomain, 403, "refused"}, signIn},
        {{kQASRServiceErrorDomain, 1, "refused", 401}, signIn},
        {{"Other", 1, "Bad TOKEN"}, signIn},
        {{"Other", 401, "refused"}, "Didn't catch that, please try again"},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(recognitionFailureMessage(error), message) << testing::PrintToString(error);
}

} // namespace
} // namespace norvi
