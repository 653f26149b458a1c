import QtQuick
import QtQuick.Layouts

// A column that fades in and out, and takes no room while it is gone.
ColumnLayout {
    required property bool isShown

    visible: opacity > 0
    opacity: isShown ? 1 : 0
    enabled: isShown
    spacing: 16

    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
}
