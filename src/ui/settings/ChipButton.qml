import QtQuick
import Norvi.Kit
import Norvi.Settings

// A button that looks like its chip. Without a text, its toolTip names it.
PlainButton {
    id: control

    property alias chip: face

    radius: 6

    contentItem: Chip {
        id: face
        text: control.text
        radius: control.radius
        color: Color.opacity("white", 0.1)
        horizontalPadding: 10
        verticalPadding: 5
    }
}
