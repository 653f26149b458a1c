/*
 * Offers QML four pickers, a switch and an engine label, with Settings as the store behind them.
 * The pickers are constant pointers that announce their own changes, while the label and the
 * switch rely on `changed`.
 */
#pragma once

#include "ui/settings/SettingChoice.h"

namespace norvi {

class LanguageManager;

/// What steers streaming recognition and its output. The next dictation reads these settings.
class CloudEngineViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(norvi::Choice* recognitionLanguage READ recognitionLanguage CONSTANT)
    Q_PROPERTY(norvi::Choice* asrProvider READ asrProvider CONSTANT)
    Q_PROPERTY(QString activeEngineLabel READ activeEngineLabel NOTIFY changed)
    Q_PROPERTY(norvi::Choice* outputLanguage READ outputLanguage CONSTANT)
    Q_PROPERTY(bool enableOverOver READ enableOverOver WRITE setEnableOverOver NOTIFY changed)
    Q_PROPERTY(norvi::Choice* overOverKeyType READ overOverKeyType CONSTANT)

public:
    // `settings` is kept by reference and must outlive this object.
    CloudEngineViewModel(Settings& settings, const LanguageManager& languages);

    // Points to a member, as the other pickers do: valid while this object lives, and not the
    // caller's to delete.
    Choice* recognitionLanguage() { return &m_recognitionLanguage; }
    Choice* asrProvider() { return &m_asrProvider; }
    QString activeEngineLabel() const;
    Choice* outputLanguage() { return &m_outputLanguage; }
    bool enableOverOver() const { return m_settings.get(kOverOverEnabled); }
    // Keeps no copy here: the getter reads Settings, and the view hears of the change through the
    // relayed signal.
    void setEnableOverOver(bool on) { m_settings.set(kOverOverEnabled, on); }
    Choice* overOverKeyType() { return &m_overOverKeyType; }

signals:
    void changed();

private:
    Settings& m_settings;
    SettingChoice m_recognitionLanguage;
    SettingChoice m_asrProvider;
    SettingChoice m_outputLanguage;
    SettingChoice m_overOverKeyType;
};

} // namespace norvi
