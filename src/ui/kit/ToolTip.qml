import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.ToolTip {
    id: control

    x: (parent.width - width) / 2
    y: parent.height + 6
    implicitWidth: Math.min(contentWidth + leftPadding + rightPadding, 320)
    implicitHeight: contentHeight + topPadding + bottomPadding
    margins: 8
    horizontalPadding: 8
    verticalPadding: 5
    delay: 600

    contentItem: Label { text: control.text; font.pixelSize: 12; wrapMode: Text.Wrap }
    background: PopupBackground { radius: 6 }
}
