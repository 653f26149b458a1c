import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// White text of some strength that takes the width it is offered, and wraps.
Label {
    property real strength: 0.9

    color: Color.opacity("white", strength)
    wrapMode: Text.Wrap
    Layout.fillWidth: true
}
