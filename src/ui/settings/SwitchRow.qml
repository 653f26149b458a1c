import QtQuick
import Norvi.Kit
import Norvi.Settings

PreferenceRow {
    id: row

    required property bool isOn
    // Applied to its size: the software renderer would draw a scaled item with ragged edges.
    property real switchScale: 1

    signal toggled(bool on)

    Switch {
        width: Math.round(implicitWidth * row.switchScale)
        height: Math.round(implicitHeight * row.switchScale)
        text: row.title
        checked: row.isOn
        onToggled: row.toggled(checked)
    }
}
