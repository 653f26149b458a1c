#pragma once

namespace norvi {

/// This desktop asks nobody's leave to record: the microphone can be had when the sound server answers.
class SoundServerProbe {
public:
    virtual ~SoundServerProbe() = default;

    virtual bool answers() = 0;
};

} // namespace norvi
