import QtQuick
import Norvi.Kit

// One line whose end stays in view: a long one scrolls out to the left, under a shade.
Flickable {
    id: line

    property alias text: label.text
    // Follows the label's width with a delay, so that new text glides in while a resize moves it at once.
    property real textWidth: Math.ceil(label.implicitWidth)
    readonly property bool overflows: text !== "" && textWidth > width

    clip: true
    interactive: false
    contentWidth: Math.max(width, textWidth + 4)
    contentHeight: height
    contentX: overflows ? contentWidth - width : 0

    Behavior on textWidth { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    Label {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font { pixelSize: 12; weight: Font.Medium }
    }

    EdgeFadeView {
        parent: line // over what scrolls
        width: 24
        height: parent.height
        opacity: line.overflows ? 1 : 0

        Behavior on opacity {
            enabled: line.text !== ""
            NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
    }
}
