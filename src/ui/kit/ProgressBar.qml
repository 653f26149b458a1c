import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.ProgressBar {
    id: control

    property color tint: NorviTheme.lime

    implicitWidth: 160
    implicitHeight: 6

    background: Rectangle {
        radius: height / 2
        color: NorviTheme.controlFill

        Rectangle {
            width: control.position * parent.width
            height: parent.height
            radius: height / 2
            color: control.tint
        }
    }
}
