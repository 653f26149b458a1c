#pragma once

#include "api/APIClient.h"
#include "config/CredentialStore.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"

namespace norvi {

/// The real client, facing a scripted cloud service.
struct CloudTest : testing::Test {
    void storeToken(const QString& token)
    {
        credentials.set(kLoginToken, token, [](const Result<>& stored) { EXPECT_TRUE(stored); });
    }

    LogCapture log;
    FakeClock clock;
    ScriptedHttpServer server;
    const ServiceAddresses addresses = ServiceAddresses::fromEnvironment(server.environment());
    Settings settings;
    MemoryVault vault;
    CredentialStore credentials{vault, settings, clock};
    HttpClient http{clock};
    APIClient client{http, addresses.cloud, credentials};
};

/// Makes a call, which is handed its completion, and waits for the outcome.
template <typename T = void, typename Call>
Result<T> outcomeOf(Call call)
{
    const Awaited<T> awaited;
    call(awaited.completion());
    return awaited.get();
}

/// The error as the log shows it, or "success".
template <typename T>
QString errorOf(const Result<T>& result)
{
    return result ? "success" : result.error().toString();
}

} // namespace norvi
