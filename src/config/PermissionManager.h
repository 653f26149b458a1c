#pragma once

#include "config/Settings.h"
#include "platform/InputMonitor.h"
#include "platform/KeySender.h"
#include "platform/SoundServerProbe.h"
#include "util/Clock.h"

namespace norvi {

/// Whether Norvi can record, and watch and send keys. Nothing here prompts the user. For the GUI thread.
class PermissionManager {
public:
    PermissionManager(Settings& settings, const Clock& clock, SoundServerProbe& soundServer,
                      InputMonitor& inputMonitor, KeySender& keySender);

    /// A grant is remembered for five minutes, also across a restart.
    bool checkMicrophonePermission();
    /// Asks afresh, and stores nothing.
    bool isMicrophoneAuthorized() { return m_soundServer.answers(); }
    /// Asks afresh, and calls `completion` before it returns.
    void requestMicrophonePermission(const std::function<void(bool)>& completion);

    bool checkAccessibilityPermission();

private:
    void storeMicrophonePermission(bool granted);

    Settings& m_settings;
    const Clock& m_clock;
    SoundServerProbe& m_soundServer;
    InputMonitor& m_inputMonitor;
    KeySender& m_keySender;
};

} // namespace norvi
