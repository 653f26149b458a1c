#include "config/ServiceAddresses.h"

#include "support/Testing.h"

namespace norvi {
namespace {

ServiceAddresses with(const QString& variable, const QString& value)
{
    QProcessEnvironment environment;
    environment.insert(variable, value);
    return ServiceAddresses::fromEnvironment(environment);
}

TEST(ServiceAddresses, AcceptOnlyOriginsThatAreSecureOrLocal)
{
    for (const char* good :
         {"https://example.com", "http://127.0.0.1:81", "http://localhost", "http://[::1]:9"})
        EXPECT_EQ(with(kCloudUrlVariable, good + QString("/")).site, QUrl(good)) << good;

    for (const char* bad : {"", "example.com", "http://example.com", "http://127.0.0.1.example.com",
                            "wss://example.com", "https://example.com/v1", "https://me:secret@example.com"}) {
        const Result<QUrl> cloud = with(kCloudUrlVariable, bad).cloud;
        ASSERT_FALSE(cloud) << bad;
        EXPECT_THAT(cloud.error().description, HasText(kCloudUrlVariable));
    }
}

TEST(ServiceAddresses, ABadSpeechAddressDoesNotFallBackToTheProvider)
{
    const ServiceAddresses addresses = with(kDeepgramUrlVariable, "ws://example.com");
    EXPECT_FALSE(addresses.deepgram);
    EXPECT_EQ(addresses.tencent, QUrl("wss://asr.cloud.tencent.com"));
}

} // namespace
} // namespace norvi
