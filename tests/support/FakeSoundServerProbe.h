/*
 * Answers with whatever the test last set, without contacting a server.
 */
#pragma once

#include "platform/SoundServerProbe.h"

namespace norvi {

class FakeSoundServerProbe final : public SoundServerProbe {
public:
    bool answers() override { return isRunning; }

    bool isRunning = true;
};

} // namespace norvi
