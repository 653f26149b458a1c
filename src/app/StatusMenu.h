#pragma once

#include "config/SettingKeys.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace norvi {

struct Services;

/// The tray icon and its menu. The menu is built anew each time it opens, so it always shows the settings.
class StatusMenu : public QObject {
    Q_OBJECT

public:
    explicit StatusMenu(Services& services);

    /// Puts the icon into the tray.
    void setupMenuBar();
    QMenu& menu() { return m_menu; }

    void selectAudioInputDevice(const QString& id);
    void selectGeneralModeHotkey(const QString& code);
    void refreshAudioInputDevices();
    /// "local" is the on-device engine; any other text is the online one.
    void selectRecognitionEngine(const QString& engine);

signals:
    void openRequested();
    void quitRequested();
    void alertNeeded(const QString& message, const QString& informativeText);

private:
    void rebuildStatusMenu();
    void buildAudioInputMenu(QMenu& menu);
    void buildGeneralModeMenu(QMenu& menu);
    void buildPositionMenu(QMenu& menu);
    void select(TextSetting setting, const QString& code, const QString& logPrefix);

    Services& m_services;
    QMenu m_menu;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
};

} // namespace norvi
