#include "app/Services.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Session, HotWordsComeAndGoWithTheAccountAndTheSignOutIsReported)
{
    qputenv("NORVI_GA_API_SECRET", "secret");
    FakeClock clock;
    ScriptedHttpServer server;
    server.on("GET /qasr/hotwordlist", [](const ReceivedRequest& request) {
        return ScriptedReply::success(R"([{"weight": 8, "text": ")" + request.headers["authorization"]
                                      + "\"}]");
    });
    auto vault = std::make_unique<MemoryVault>();
    vault->secrets[kLoginToken.key] = "ann";
    Services services(clock, ServiceAddresses::fromEnvironment(server.environment()), std::move(vault));
    const auto words = [&] { return services.hotWordManager.tencentHotwordList({}); };

    services.credentials.load([] {});
    EXPECT_TRUE(waitUntil([&] { return words() == "Bearerann|8"; }));

    services.userManager.updateUserInfo({.id = "7"});
    services.userManager.logout();
    EXPECT_FALSE(words());
    EXPECT_THAT(server.waitForRequest("POST /mp/collect").body,
                testing::AllOf(HasText(R"("name":"logout")"), HasText(R"("user_id":"7")")));

    services.userManager.completeLogin("bo", {}, {}, {}, Awaited().completion());
    EXPECT_TRUE(waitUntil([&] { return words() == "Bearerbo|8"; }));
    qunsetenv("NORVI_GA_API_SECRET");
}

} // namespace
} // namespace norvi
