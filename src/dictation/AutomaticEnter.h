#pragma once

#include "dictation/ApplicationLabel.h"
#include "platform/KeySender.h"
#include "util/Clock.h"

namespace norvi {

class PermissionManager;
class Settings;
struct RecognizeAudioFileResponse;

/// "Over over": presses Enter after a typed text, when both the user and the recognition's reply ask for it.
class AutomaticEnter : public QObject {
public:
    AutomaticEnter(const Settings& settings, PermissionManager& permissions, KeySender& keys,
                   Workspace& workspace, Clock& clock);

    void handleOverOverIfNeeded(const RecognizeAudioFileResponse& response);

private:
    void pressAfterPause(const ApplicationLabel& typedInto);
    void simulateEnterKey();
    void simulateKeyPressWithRetry(const QString& keyType, int attempt);
    bool simulateKeyPress(const QString& keyType);
    bool simulateEnter();
    bool simulateEnterWith(SyntheticKey modifier, const QString& name);

    const Settings& m_settings;
    PermissionManager& m_permissions;
    KeySender& m_keys;
    Workspace& m_workspace;
    Clock& m_clock;
};

} // namespace norvi
