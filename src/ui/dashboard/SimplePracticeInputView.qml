import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Dashboard

SystemSettingsSection {
    id: section

    required property DashboardViewModel viewModel

    title: "Voice Typing Practice"
    subtitle: "Focus the text area below, then hold your shortcut to speak"

    Flow {
        spacing: 8
        Layout.fillWidth: true
        Layout.margins: 16
        Layout.bottomMargin: 12

        PracticeMetaPill {
            title: "General Mode"
            value: section.viewModel.generalShortcut
            valueColor: NorviTheme.systemSettingsAccent
        }
        PracticeMetaPill {
            title: "AI Assistant"
            value: section.viewModel.assistantShortcut
            valueColor: NorviTheme.orange
        }
    }
    TextEditor {
        implicitHeight: 260
        placeholderText: "Practice here using Norvi voice typing..."
        fontSize: 14
        Layout.fillWidth: true
        Layout.margins: 16
        Layout.topMargin: 0
    }
}
