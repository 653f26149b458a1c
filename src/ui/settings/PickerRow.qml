import QtQuick
import Norvi.Kit
import Norvi.Settings

PreferenceRow {
    id: row

    required property Choice choice
    // It grows beyond this to show its text in full, within limits.
    property real pickerWidth: 120

    ComboBox {
        readonly property real widthOfText: Math.ceil(implicitContentWidth) + leftPadding + rightPadding

        // A ComboBox moves its own index, both when it is used and when its model is replaced.
        function followChoice() {
            currentIndex = Qt.binding(() => row.choice.currentIndex)
        }

        model: row.choice.labels
        marks: row.choice.marks
        displayText: row.choice.displayText
        implicitWidth: Math.min(250, Math.max(row.pickerWidth, widthOfText))
        Accessible.name: row.title
        Component.onCompleted: followChoice()
        onModelChanged: followChoice()
        onActivated: index => {
            row.choice.choose(index)
            followChoice()
        }
    }
}
