import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.HotWords

SystemSettingsSection {
    id: card

    required property HotWordsViewModel viewModel

    title: "Add Hotword"
    subtitle: "Takes effect approximately 1 hour after submission"

    RowLayout {
        spacing: 10
        Layout.margins: 16
        Layout.bottomMargin: 12

        TextField {
            id: field
            text: card.viewModel.newHotWord
            placeholderText: "Enter hotword"
            Layout.fillWidth: true
            onTextChanged: handOver.start()
            onPreeditTextChanged: handOver.start()

            // The view model cuts a long text, which would break off a composition: its end is awaited.
            Timer {
                id: handOver
                interval: 0
                onTriggered: if (field.preeditText === "") card.viewModel.newHotWord = field.text
            }
        }
        Button {
            text: "Add"
            prominent: true
            isBusy: card.viewModel.isAdding
            enabled: card.viewModel.canAdd
            onClicked: card.viewModel.addHotWord()
        }
    }
    RowLayout {
        spacing: 8
        Layout.margins: 16
        Layout.topMargin: 0

        Label {
            text: "Weight"
            font { pixelSize: 12; weight: Font.Medium }
            color: NorviTheme.systemSettingsSecondaryText
        }
        ComboBox {
            model: card.viewModel.weightNames
            currentIndex: card.viewModel.weightIndex
            font.pixelSize: 12
            Accessible.name: "Weight"
            onActivated: index => card.viewModel.weightIndex = index
        }
        Item { Layout.fillWidth: true }
        Label { text: "Max 10 characters"; font.pixelSize: 11; color: NorviTheme.systemSettingsTertiaryText }
    }
}
