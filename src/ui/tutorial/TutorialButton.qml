import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// Filled, or with `flat` a bare link. A click leaves Space and Return to the tutorial.
PlainButton {
    id: control

    focusPolicy: Qt.TabFocus
    horizontalPadding: flat ? 0 : 20
    verticalPadding: flat ? 0 : 8
    radius: 6
    font { pixelSize: 14; weight: flat ? Font.Normal : Font.Medium; underline: flat && hovered }

    Layout.alignment: Qt.AlignCenter

    contentItem: Label {
        text: control.text
        font: control.font
        color: Color.opacity("white", !control.flat ? 1 : control.hovered ? 0.9 : 0.5)

        Behavior on color { ColorAnimation { duration: 150 } }
    }

    background: Rectangle {
        visible: !control.flat
        radius: control.radius
        color: Color.opacity("white", control.hovered ? 0.15 : 0.08)

        Behavior on color { ColorAnimation { duration: 150 } }
    }
}
