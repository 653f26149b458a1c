import QtQuick
import QtQuick.Layouts

// Holds Fading columns on top of each other, and is as tall as the one that is shown.
Item {
    required property Item current

    implicitHeight: current.implicitHeight
    clip: current.opacity < 1
    Layout.fillWidth: true
}
