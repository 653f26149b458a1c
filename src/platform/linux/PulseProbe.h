#pragma once

#include "platform/SoundServerProbe.h"

namespace norvi {

/// Knocks at the sound server's socket, which takes or refuses a connection without any wait. The connection
/// of `PulseSoundServer` cannot answer for it: after a loss it waits up to half a minute before trying again,
/// and a server that has just started must count at once.
class PulseProbe final : public SoundServerProbe {
public:
    bool answers() override;
};

} // namespace norvi
