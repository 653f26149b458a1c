import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

PageBackground {
    id: page

    required property SettingsViewModel viewModel

    Component.onCompleted: viewModel.handleAppear()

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
            VersionCard { version: page.viewModel.version; developerMode: page.viewModel.developerMode }
            DeveloperCard { developerMode: page.viewModel.developerMode; asr: page.viewModel.developerAsr }
            GeneralPreferencesCard { general: page.viewModel.general; hotkeys: page.viewModel.hotkeys }
            RecognitionEngineCard {
                engine: page.viewModel.engine
                localEngine: page.viewModel.localEngine
                cloudEngine: page.viewModel.cloudEngine
            }
            DeviceCard {
                title: "Keyboard Devices"
                icon: "keyboard.fill"
                pickerTitle: "Primary Keyboard"
                pickerWidth: 100
                devices: page.viewModel.keyboards
            }
            DeviceCard {
                title: "Audio Input Devices"
                icon: "mic.fill"
                pickerTitle: "Input Device"
                pickerWidth: 200
                devices: page.viewModel.audioInputs
            }
            PermissionsCard { permissions: page.viewModel.permissions }
            FileManagementCard { files: page.viewModel.files }
        }
    }
}
