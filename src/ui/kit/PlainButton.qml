pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// A button with no look of its own: give it a contentItem, and a text for its accessible name.
T.Button {
    id: control

    property real radius: 7
    property string toolTip

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    font { family: NorviTheme.fontFamily; pixelSize: 13 }
    opacity: !enabled ? 0.4 : down ? 0.75 : 1

    Accessible.name: text || toolTip
    // A screen reader presses it by its action, which Qt's button does not answer by itself.
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { visible: control.visualFocus; innerRadius: control.radius }

    // Not a Loader, which in Qt 6.4 cannot make a bound component.
    Repeater {
        model: control.hovered && control.toolTip !== "" ? 1 : 0

        Item {
            width: control.width
            height: control.height

            ToolTip { text: control.toolTip; visible: !control.down }
        }
    }
}
