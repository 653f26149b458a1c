import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

PageBackground {
    id: page

    required property SettingsViewModel settings

    Component.onCompleted: settings.handleAppear()

    ScrollView {
        anchors.fill: parent
        contentHeight: column.height + 40
        focus: true

        ColumnLayout {
            id: column
            x: 40
            // Never the zero of a page without a size yet, at which every word would wrap.
            width: Math.max(page.width, 500) - 2 * x
            spacing: 24

            TitleBlock {
                title: "Settings"
                subtitle: "Customize recognition shortcuts, behavior and system preferences"
                spacing: 4
                titleFont { pixelSize: 26; weight: Font.Bold }
                subtitleSize: 13
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 28
            }
            VersionCard { version: page.settings.version; developerMode: page.settings.developerMode }
            DeveloperCard { developerMode: page.settings.developerMode; asr: page.settings.developerAsr }
            GeneralPreferencesCard { general: page.settings.general; hotkeys: page.settings.hotkeys }
            RecognitionEngineCard {
                engine: page.settings.engine
                localEngine: page.settings.localEngine
                cloudEngine: page.settings.cloudEngine
            }
            DeviceCard {
                title: "Keyboard Devices"
                icon: "keyboard.fill"
                pickerTitle: "Primary Keyboard"
                pickerWidth: 100
                devices: page.settings.keyboards
            }
            DeviceCard {
                title: "Audio Input Devices"
                icon: "mic.fill"
                pickerTitle: "Input Device"
                pickerWidth: 200
                devices: page.settings.audioInputs
            }
            PermissionsCard { permissions: page.settings.permissions }
            FileManagementCard { files: page.settings.files }
        }
    }
}
