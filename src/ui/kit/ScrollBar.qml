import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.ScrollBar {
    id: control

    implicitWidth: 12
    implicitHeight: 12
    padding: 3
    minimumSize: 0.08
    visible: size < 1

    contentItem: Rectangle {
        radius: 3
        color: Color.opacity("white", control.hovered || control.pressed ? 0.4 : 0.2)
    }
}
