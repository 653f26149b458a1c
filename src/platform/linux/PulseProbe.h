#pragma once

#include "platform/SoundServerProbe.h"

namespace norvi {

/// Knocks at the sound server's socket, which takes or refuses a connection without any wait.
class PulseProbe final : public SoundServerProbe {
public:
    bool answers() override;
};

} // namespace norvi
