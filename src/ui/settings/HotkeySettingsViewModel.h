#pragma once

#include "config/Settings.h"
#include "ui/settings/Choice.h"

namespace norvi {

/// The hotkeys, kept apart: one that loses its keys to another moves to the first other preset.
/// They are only stored here; HotkeyRegistration follows the settings.
class HotkeySettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(norvi::Choice* selectedHotkey READ selectedHotkey CONSTANT)
    Q_PROPERTY(norvi::Choice* selectedAssistantHotkey READ selectedAssistantHotkey CONSTANT)
    Q_PROPERTY(bool enableMouseMiddleTrigger READ enableMouseMiddleTrigger WRITE setEnableMouseMiddleTrigger
                   NOTIFY changed)

public:
    explicit HotkeySettingsViewModel(Settings& settings);

    Choice* selectedHotkey() { return &m_general; }
    Choice* selectedAssistantHotkey() { return &m_assistant; }
    bool enableMouseMiddleTrigger() const;
    void setEnableMouseMiddleTrigger(bool on) { m_settings.set(kMouseMiddleTrigger, on); }

signals:
    void changed();

private:
    void refresh();
    void chooseGeneral(const QString& code);
    void chooseAssistant(const QString& code);
    void storeGeneral(const QString& code);

    Settings& m_settings;
    Choice m_general;
    Choice m_assistant;
};

} // namespace norvi
