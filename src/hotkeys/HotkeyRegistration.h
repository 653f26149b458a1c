#pragma once

#include "hotkeys/Shortcut.h"

namespace norvi {

/// Registers the general and the assistant hotkey from the settings, and again whenever those change.
class HotkeyRegistration : public QObject {
    Q_OBJECT

public:
    HotkeyRegistration(Shortcut& shortcuts, MouseMiddleTriggerManager& mouseMiddleTrigger,
                       Settings& settings);

    /// The stored code of the general hotkey, with the retired "mouse_middle" read as its successor.
    QString generalHotkey() const;
    /// Replaces any earlier registrations.
    void registerShortcuts();

signals:
    void generalPressed(const QString& hotkey);
    void generalReleased(const QString& hotkey);
    /// Another key or a mouse button went down while it was held. The release still follows.
    void generalInterrupted();
    void assistantPressed();
    void assistantReleased();
    void assistantInterrupted();

private:
    void registerGeneralModeShortcut();
    void registerAssistantModeShortcut();

    Shortcut& m_shortcuts;
    MouseMiddleTriggerManager& m_mouseMiddleTrigger;
    Settings& m_settings;
    bool m_followsSettings = false;
};

} // namespace norvi
