#pragma once

#include "asr/LiveRecognizerProtocol.h"

#include <memory>

namespace norvi {

class Clock;
class CredentialStore;
class HotWordManager;
class RealtimeAudioCaptureEngine;
class Settings;
struct ServiceAddresses;

/// Builds the recogniser for one dictation, from the settings and credentials as they are at that moment.
class RealtimeASRFactory {
public:
    RealtimeASRFactory(RealtimeAudioCaptureEngine& engine, const Settings& settings,
                       CredentialStore& credentials, const ServiceAddresses& addresses,
                       const HotWordManager& hotWords, Clock& clock);

    /// Never fails: a missing credential shows when the recogniser starts.
    std::unique_ptr<LiveRecognizerProtocol> createRecognizer(LiveRecognizerCallbacks callbacks,
                                                             const QStringList& initialHotwords = {}) const;
    /// Whatever the provider setting says.
    std::unique_ptr<LiveRecognizerProtocol>
    createTencentRecognizer(const QString& engineModelType, LiveRecognizerCallbacks callbacks,
                            const QStringList& initialHotwords = {}) const;

private:
    RealtimeAudioCaptureEngine& m_engine;
    const Settings& m_settings;
    /// Not const: a key that the keyring did not hand over is asked for again with each recogniser.
    CredentialStore& m_credentials;
    const ServiceAddresses& m_addresses;
    const HotWordManager& m_hotWords;
    Clock& m_clock;
};

} // namespace norvi
