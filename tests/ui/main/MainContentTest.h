#pragma once

#include "app/MainContent.h"
#include "app/Services.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"

#include <QCoreApplication>

namespace norvi {

/// The main window's view models on the real services, facing a scripted cloud.
struct MainContentTest : testing::Test {
    using MenuItem = ContentViewModel::MenuItem;

    static constexpr auto kProfile = "GET /auth/mev2";

    static ScriptedReply profileWith(int words)
    {
        return ScriptedReply::success(R"({"id": "7", "bio": "private", "generate_words_total": )"
                                      + QByteArray::number(words) + '}');
    }

    static void destroyWhatWasClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void signIn() { user.completeLogin("token", "ada@example.com", {}, {}, Awaited().completion()); }

    LogCapture log;
    FakeClock clock;
    ScriptedHttpServer server;
    Services services{clock, ServiceAddresses::fromEnvironment(server.environment()),
                      std::make_unique<MemoryVault>()};
    UserManager& user = services.userManager;
    MainContent mainContent{services};
    ContentViewModel& content = mainContent.viewModel();
};

} // namespace norvi
