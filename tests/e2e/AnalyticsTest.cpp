/*
 * Runs the program against a scripted HTTP server and checks that its launch and its quit are
 * reported, and that replies held back by the server do not hold up the quit.
 */
#include "support/Paths.h"
#include "support/Program.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Analytics, LaunchAndQuitAreReportedAndAHangingServerDoesNotHoldTheQuit)
{
    ScriptedHttpServer server;
    // With the replies held, uploads stay unfinished, so the quit is tested while they are
    // pending.
    server.on("*", ScriptedReply().held());
    const auto waitForEvent = [&](const QByteArray& name) {
        return waitUntil([&] {
            return std::ranges::any_of(server.requests(),
                                       [&](const auto& one) { return one.body.contains(name); });
        });
    };
    Program norvi(programPath("norvi"), {},
                  {{"NORVI_GA_URL", server.url().toString()}, {"NORVI_GA_API_SECRET", "secret-7"}});
    ASSERT_TRUE(waitForEvent("app_first_open") && waitForEvent("app_open"));

    EXPECT_EQ(norvi.terminate(), 0);
    // The process has ended by now, so the event must have been sent before its exit.
    EXPECT_TRUE(waitForEvent("app_quit"));
    // Had it waited for the uploads, they would have timed out.
    EXPECT_THAT(norvi.output(), testing::Not(testing::AnyOf(HasText("upload failed"), HasText("secret-7"))));
}

} // namespace
} // namespace norvi
