import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// Every piece of the kit on one page.
SystemSettingsPage {
    id: page

    // The popup to open at once: "alert", "menu", "picker" or none.
    property string popup

    implicitWidth: 860
    implicitHeight: 860
    title: "Kit"
    subtitle: "The pieces that every screen is made of · 语音输入，按住说话 🎤 ✅"
    toolbar: [
        NorviLogoView { size: 28 },
        SystemSettingsToolbarButton { systemName: "questionmark.circle"; toolTip: "Help" },
        SystemSettingsToolbarButton { systemName: "arrow.clockwise"; toolTip: "Refresh" }
    ]

    // Once the window has the keyboard, which the popup then takes.
    readonly property bool hasKeyboard: Window.active
    onHasKeyboardChanged: {
        if (!hasKeyboard || popup === "")
            return
        const shown = { alert: alert, menu: menu, picker: picker.popup }[popup]
        if (popup === "picker")
            picker.forceActiveFocus() // as a click would; the picker then answers the keys of its list
        shown.open()
        popup = ""
    }

    Alert {
        id: alert
        title: "Delete this group?"
        message: "Its prompt and its applications are removed. This cannot be undone."
        acceptText: "Delete"
        cancelText: "Cancel"
        destructive: true
    }

    SystemSettingsSection {
        title: "Controls"
        subtitle: "Rows in a section"

        SystemSettingsRow {
            title: "Buttons"
            showDivider: true

            Button {
                text: "Share"
                onClicked: menu.open()

                Menu {
                    id: menu
                    y: parent.height + 4

                    MenuItem { text: "Copy"; symbol: "doc.on.doc" }
                    MenuItem { text: "Email"; symbol: "envelope" }
                    MenuItem { text: "Delete"; symbol: "trash"; destructive: true }
                }
            }
            // Opens nothing by any path.
            Button { text: "Disabled"; enabled: false; onClicked: alert.open() }
            Button { text: "Delete"; symbol: "trash"; destructive: true; onClicked: alert.open() }
            Button { text: "New Group"; symbol: "plus"; prominent: true }
        }
        SystemSettingsRow {
            title: "Choices"
            subtitle: "Switches, check boxes and pickers"
            showDivider: true

            CheckBox { text: "On"; checked: true }
            CheckBox { text: "Off" }
            Switch { text: "On"; checked: true }
            Switch { text: "Off" }
            Switch { text: "Locked"; enabled: false }
            ComboBox { id: picker; model: ["English", "中英粤大模型(2.0)", "日本語"]; Accessible.name: "Language" }
        }
        SystemSettingsRow {
            leading: SymbolImage { name: "waveform"; color: NorviTheme.lime }
            title: "Status"

            BusyIndicator {}
            ProgressBar { value: 0.6; Accessible.name: "Download" }
            SystemSettingsValueBadge { title: "Ready"; tint: NorviTheme.green }
            SystemSettingsValueBadge { title: "未授权"; tint: NorviTheme.orange }
        }
    }

    SettingsCard {
        title: "Text"
        subtitle: "A settings card"
        icon: "keyboard"
        Layout.leftMargin: 0
        Layout.rightMargin: 0

        TextField { placeholderText: "Add a word"; Layout.fillWidth: true }
        TextEditor {
            text: "héllo 你好 🎤 <b>markup stays text</b>"
            placeholderText: "Prompt"
            implicitHeight: 64
            Layout.fillWidth: true
        }
    }

    SettingsCard {
        title: "Colours and symbols"
        icon: "gear"
        layeredIcon: true
        iconColors: [NorviTheme.blue, NorviTheme.purple]
        Layout.leftMargin: 0
        Layout.rightMargin: 0

        Row {
            spacing: 18

            Repeater {
                model: [["mic.fill", "lime"], ["xmark.circle.fill", "red"], ["bolt.fill", "orange"],
                    ["sparkles", "yellow"], ["checkmark.seal.fill", "green"], ["cpu.fill", "mint"], ["globe", "cyan"],
                    ["cloud.fill", "blue"], ["wand.and.stars", "purple"], ["folder", "gray"]]

                SymbolImage {
                    required property var modelData

                    name: modelData[0]
                    size: 20
                    color: NorviTheme[modelData[1]]
                }
            }
        }
    }
}
