/*
 * Joins the real recorder, service and manager to fakes for sound, clock, workspace and cloud. The
 * client, service and manager stay empty until launch() is called, which must come before they are
 * used. Launching again replaces these three while files, clock and credentials remain, as across
 * a restart.
 */
#pragma once

#include "audio/AudioRecorder.h"
#include "config/CredentialStore.h"
#include "config/PermissionManager.h"
#include "long_recording/LongRecordingManager.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServer.h"
#include "support/FakeSoundServerProbe.h"
#include "support/FakeWorkspace.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"
#include "util/Files.h"

namespace norvi {

inline constexpr auto kUploadRoute = "POST /qasr/recognize_long";

/// The manager and its service, with a scripted cloud and a microphone that the test feeds.
class LongRecordingTest : public testing::Test {
protected:
    using Status = LongRecordingManager::Status;

    /// As at a start of the program: reads the history file anew.
    void launch(const std::optional<QUrl>& origin = {})
    {
        // The manager works on the service, so it has to go before the service is replaced.
        manager.reset();
        // Another origin lets a test aim at a server that does not answer.
        client.emplace(http, origin.value_or(cloud.url()), credentials);
        service.emplace(http, *client);
        manager.emplace(recorder, *service, workspace, settings, clock);
    }

    void signIn(const QString& token = "token")
    {
        // Storing reports back through a completion; waiting for it ensures that the next request
        // carries the token.
        const Awaited<> stored;
        credentials.set(kLoginToken, token, stored.completion());
        ASSERT_TRUE(stored.get());
    }

    /// With an audio file that holds its id.
    LongRecordingSession sessionWithAudio(const QString& id, Status status, qint64 attempts = 0)
    {
        const QString path = documentsDirectory() + "/long_audio/" + id + ".m4a";
        EXPECT_TRUE(writePrivateFile(path, id.toUtf8()));
        // Filled by position, so it depends on the order of the fields in LongRecordingSession.
        return {id, clock.dateTime(), path, {}, 61.5, status, {}, attempts};
    }

    static Json serverEntry(const QString& id, const QString& text = "hello")
    {
        return {{"id", id},
                {"text", text},
                {"words_count", 1},
                {"created_at", "2026-03-01 08:00:00"},
                {"audio_duration", 3}};
    }

    // Members are built in this order and destroyed in reverse. Those further down take the ones
    // above by reference, so moving a line can leave one using an object that is not yet built or
    // already gone.
    LogCapture log;
    FakeClock clock;
    Settings settings;
    MemoryVault vault;
    CredentialStore credentials{vault, settings, clock};
    FakeSoundServer sound;
    FakeSoundServerProbe probe;
    FakeInputMonitor inputMonitor;
    FakeKeySender keySender;
    FakeWorkspace workspace;
    PermissionManager permissions{settings, clock, probe, inputMonitor, keySender};
    AudioInputManager inputs{sound, settings, clock};
    AudioRecorder recorder{sound, inputs, permissions, clock};
    ScriptedHttpServer cloud;
    HttpClient http{clock};
    std::optional<APIClient> client;
    std::optional<LongAudioService> service;
    std::optional<LongRecordingManager> manager;
};

} // namespace norvi
