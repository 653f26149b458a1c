#pragma once

#include "platform/linux/Pulse.h"

namespace norvi {

/// One sound, which plays to its end or until this object goes. Everything here needs the lock held.
class PulsePlayback {
public:
    PulsePlayback(QByteArray samples, SoundFormat format, float volume);

    Result<> start(pa_context* context);

private:
    Q_DISABLE_COPY_MOVE(PulsePlayback)

    void writeOnceReady();

    const QByteArray m_samples;
    const SoundFormat m_format;
    const float m_volume;
    pulse::Stream m_stream;
};

} // namespace norvi
