import QtQuick
import Norvi.Kit

// The logo, a caption, and at the right the indicator that is declared inside it.
Item {
    id: face

    default property alias indicator: slot.data
    property alias text: caption.text
    property alias font: caption.font
    required property real indicatorWidth

    NorviLogoView {
        id: logo
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        size: 18
    }

    Label {
        id: caption
        anchors { left: logo.right; leftMargin: 7; right: slot.left; rightMargin: 6 }
        anchors.verticalCenter: parent.verticalCenter
        color: NorviTheme.foreground
        elide: Text.ElideRight
    }

    Item {
        id: slot
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: face.indicatorWidth
        height: 20
    }
}
