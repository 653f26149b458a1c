#pragma once

#include "api/APIClient.h"
#include "api/HotwordService.h"
#include "asr/RealtimeASRFactory.h"
#include "audio/AudioInputManager.h"
#include "audio/RealtimeAudioCaptureEngine.h"
#include "config/CredentialStore.h"
#include "config/PermissionManager.h"
#include "config/ServiceAddresses.h"
#include "config/Settings.h"
#include "hotwords/HotWordManager.h"
#include "platform/MemoryVault.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/Testing.h"

namespace norvi {

/// A keyring that can be away.
struct Keyring : MemoryVault {
    void read(const QString& name, Completion<QString> done) override
    {
        if (isAway)
            return done(failure(Error::make(kSecretVaultErrorDomain, SecretVaultError::unreachable, "away")));
        MemoryVault::read(name, done);
    }

    bool isAway = false;
};

/// The factory with all that it needs, and what its latest recogniser has reported.
struct Recognition {
    Recognition(Clock& clock, SoundServer& soundServer)
        : clock(clock)
        , soundServer(soundServer)
    {
    }

    /// Takes the services' addresses and credentials from these variables.
    void pointAt(const QMap<QString, QString>& variables)
    {
        for (const auto& [name, value] : variables.asKeyValueRange())
            qputenv(qPrintable(name), value.toUtf8());
        addresses = ServiceAddresses::fromEnvironment();
    }

    /// Forgets what was reported before.
    LiveRecognizerCallbacks newCallbacks()
    {
        partialTexts.clear();
        settledText.clear();
        outcome = {};
        return {.onPartialText = [this](const QString& text) { partialTexts.append(text); },
                .onFinalText = [done = outcome.completion()](const auto& result) { done(result.finalText); },
                .onError =
                    [this, done = outcome.completion()](const Error& error, const auto& settled) {
                        settledText = settled.finalText;
                        done(failure(error));
                    }};
    }

    void create(const QString& provider, const QStringList& hotwords = {})
    {
        settings.set(kAsrProvider, provider);
        recognizer = factory.createRecognizer(newCallbacks(), hotwords);
    }

    void start() const
    {
        ASSERT_TRUE(recognizer->startCapture());
        ASSERT_TRUE(recognizer->startNetworkSession());
    }

    void start(const QString& provider, const QStringList& hotwords = {})
    {
        create(provider, hotwords);
        start();
    }

    /// Waits for the final text, or for the description of the error.
    QString ending() const
    {
        const Result<QString> result = outcome.get();
        return result ? *result : "Error: " + result.error().description;
    }

    Clock& clock;
    SoundServer& soundServer;
    Settings settings;
    Keyring vault;
    CredentialStore credentials{vault, settings, clock};
    ServiceAddresses addresses;
    FakeSoundServerProbe probe;
    FakeInputMonitor inputMonitor;
    FakeKeySender keySender;
    PermissionManager permissions{settings, clock, probe, inputMonitor, keySender};
    AudioInputManager inputs{soundServer, settings, clock};
    RealtimeAudioCaptureEngine engine{soundServer, inputs, permissions};
    HttpClient http{clock};
    APIClient apiClient{http, addresses.cloud, credentials};
    HotwordService hotwordService{apiClient};
    HotWordManager hotWords{hotwordService};
    RealtimeASRFactory factory{engine, settings, credentials, addresses, hotWords, clock};

    QStringList partialTexts;
    /// What an error came with.
    QString settledText;
    Awaited<QString> outcome;
    std::unique_ptr<LiveRecognizerProtocol> recognizer;
};

} // namespace norvi
