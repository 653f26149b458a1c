import QtQuick
import Norvi.Kit

Rectangle {
    id: toast

    required property string message
    property bool hasShadow

    implicitWidth: Math.ceil(label.implicitWidth) + 24
    implicitHeight: 32
    color: Color.opacity("black", 0.85)

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Shadow {
        visible: toast.hasShadow
        radius: toast.radius
        blur: 4
        offsetY: 2
        color: Color.opacity("black", 0.3)
    }

    Label {
        id: label
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        text: toast.message.replace(/\n/g, " ")
        color: "white"
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
