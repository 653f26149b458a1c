/*
 * Gathers the view models of the settings page in one object, through which the view reaches them.
 * The view models do not call one another; what they have in common is the services passed in,
 * above all the settings, so a change stored by one reaches the others through the settings'
 * signal. The page has to call handleAppear when it is shown, since the constructor loads neither
 * the models nor the permissions.
 */
#pragma once

#include "ui/settings/AudioInputDevicesViewModel.h"
#include "ui/settings/CloudEngineViewModel.h"
#include "ui/settings/DeveloperASRViewModel.h"
#include "ui/settings/DeveloperModeViewModel.h"
#include "ui/settings/FileManagementViewModel.h"
#include "ui/settings/GeneralPreferencesViewModel.h"
#include "ui/settings/HotkeySettingsViewModel.h"
#include "ui/settings/KeyboardDevicesViewModel.h"
#include "ui/settings/LocalEngineViewModel.h"
#include "ui/settings/PermissionsViewModel.h"
#include "ui/settings/RecognitionEngineViewModel.h"
#include "ui/settings/VersionViewModel.h"

namespace norvi {

// Only a reference is held in this header; the .cpp includes the definition to read the addresses.
struct ServiceAddresses;

/// The settings page: one view model for each card. Every control stores its setting at once, and shows what
/// is stored, whoever changed it.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(norvi::VersionViewModel* version READ version CONSTANT)
    Q_PROPERTY(norvi::DeveloperModeViewModel* developerMode READ developerMode CONSTANT)
    Q_PROPERTY(norvi::DeveloperASRViewModel* developerAsr READ developerAsr CONSTANT)
    Q_PROPERTY(norvi::GeneralPreferencesViewModel* general READ general CONSTANT)
    Q_PROPERTY(norvi::HotkeySettingsViewModel* hotkeys READ hotkeys CONSTANT)
    Q_PROPERTY(norvi::RecognitionEngineViewModel* engine READ engine CONSTANT)
    Q_PROPERTY(norvi::LocalEngineViewModel* localEngine READ localEngine CONSTANT)
    Q_PROPERTY(norvi::CloudEngineViewModel* cloudEngine READ cloudEngine CONSTANT)
    Q_PROPERTY(norvi::DeviceViewModel* keyboards READ keyboards CONSTANT)
    Q_PROPERTY(norvi::DeviceViewModel* audioInputs READ audioInputs CONSTANT)
    Q_PROPERTY(norvi::PermissionsViewModel* permissions READ permissions CONSTANT)
    Q_PROPERTY(norvi::FileManagementViewModel* files READ files CONSTANT)

public:
    // Named members instead of a long parameter list. As all are references, one that is left out
    // does not compile. The services must outlive the page, for the view models keep references to
    // them; the struct itself is needed only during construction.
    struct Dependencies {
        Clock& clock;
        // Shared by the developer, general, hotkey and engine view models, so they all see the
        // same stored values.
        Settings& settings;
        const ServiceAddresses& addresses;
        const LanguageManager& languages;
        UpdateService& updates;
        LoginItem& loginItem;
        AnalyticsService& analytics;
        LocalASRService& localAsr;
        // Both go to the local engine card: the first lists the models, the second fetches one.
        AvailableModelsManager& modelCatalogue;
        ModelDownloadManager& modelDownloads;
        KeyboardManager& keyboards;
        AudioInputManager& audioInputs;
        PermissionManager& permissions;
    };

    explicit SettingsViewModel(const Dependencies& uses);

    // Each getter returns the address of a member, which stays the same for the life of the page,
    // so the properties can be CONSTANT. QML does not take ownership of an object it reads from a
    // property, so it will not delete these.
    VersionViewModel* version() { return &m_version; }
    DeveloperModeViewModel* developerMode() { return &m_developerMode; }
    DeveloperASRViewModel* developerAsr() { return &m_developerAsr; }
    GeneralPreferencesViewModel* general() { return &m_general; }
    HotkeySettingsViewModel* hotkeys() { return &m_hotkeys; }
    RecognitionEngineViewModel* engine() { return &m_engine; }
    LocalEngineViewModel* localEngine() { return &m_localEngine; }
    CloudEngineViewModel* cloudEngine() { return &m_cloudEngine; }
    // Exposed as the base type, like the audio inputs, so one kind of device card can serve both.
    DeviceViewModel* keyboards() { return &m_keyboards; }
    DeviceViewModel* audioInputs() { return &m_audioInputs; }
    PermissionsViewModel* permissions() { return &m_permissions; }
    FileManagementViewModel* files() { return &m_files; }

    /// Checks for an update, and reads what does not announce its changes.
    Q_INVOKABLE void handleAppear();

private:
    // Held by value, so they end with the page. They are constructed in the order of declaration,
    // whatever the order in the constructor's list.
    VersionViewModel m_version;
    DeveloperModeViewModel m_developerMode;
    DeveloperASRViewModel m_developerAsr;
    GeneralPreferencesViewModel m_general;
    HotkeySettingsViewModel m_hotkeys;
    RecognitionEngineViewModel m_engine;
    LocalEngineViewModel m_localEngine;
    CloudEngineViewModel m_cloudEngine;
    KeyboardDevicesViewModel m_keyboards;
    AudioInputDevicesViewModel m_audioInputs;
    PermissionsViewModel m_permissions;
    FileManagementViewModel m_files;
};

} // namespace norvi
