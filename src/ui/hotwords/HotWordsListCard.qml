pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.HotWords

SystemSettingsSection {
    id: card

    required property HotWordsViewModel viewModel
    property bool isEditing

    title: "Hotword List"
    subtitle: viewModel.countLine

    Button {
        text: card.isEditing ? "Done" : "Edit"
        small: true
        Layout.alignment: Qt.AlignRight
        Layout.topMargin: 16
        Layout.rightMargin: 16
        onClicked: card.isEditing = !card.isEditing
    }
    ScrollList {
        id: list

        // A new model starts at the top, which would lose the user's place with every word deleted.
        function showWords() {
            const scrolled = contentY - originY
            model = card.viewModel.hotWords
            forceLayout()
            contentY = originY + Math.max(0, Math.min(scrolled, contentHeight - height))
        }

        visible: count > 0
        implicitHeight: Math.min(256, count * (36 + spacing) - spacing)
        spacing: 6
        Layout.fillWidth: true
        Layout.margins: 16
        Layout.topMargin: 8
        Layout.rightMargin: 16 - gutter
        Component.onCompleted: showWords()

        Connections {
            target: card.viewModel

            function onHotWordsChanged() {
                list.showWords()
            }
        }

        delegate: ModernHotWordRow {
            required property int index

            width: list.rowWidth
            height: 36
            isEditing: card.isEditing
            onDeleteRequested: card.viewModel.deleteHotWords([index])
        }
    }
    EmptyState {
        visible: list.count === 0 && !card.viewModel.loadFailed
        symbol: "text.badge.plus"
        title: "No hotwords yet, please add one"
        hint: "Adding hotwords improves speech recognition accuracy for specific terms"
    }
    UnreachableState {
        visible: card.viewModel.loadFailed
        title: "Unable to load hotwords"
        onTriggered: card.viewModel.loadHotWords()
    }
}
