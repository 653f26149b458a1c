#pragma once

#include <QString>

namespace norvi {

class SoundServer;

/// The sound with which a dictation starts.
inline constexpr auto kStartSoundName = "ber";
inline constexpr auto kStartSoundExtension = "wav";

/// Plays short sounds (16-bit PCM in a WAV file) without waiting for them; a new one ends the one before.
/// Whether the user wants sounds is for the caller to ask. A failure is logged.
class AudioPlayer {
public:
    explicit AudioPlayer(SoundServer& server);

    /// One of the sounds in `resources/sounds`.
    void playSound(const QString& name, const QString& extension, float volume = 1);
    void playFromURL(const QString& path, float volume = 1);

private:
    SoundServer& m_server;
};

} // namespace norvi
