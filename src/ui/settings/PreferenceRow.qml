import QtQuick
import QtQuick.Layouts
import Norvi.Settings

// A title over an optional caption, with its children at the trailing edge. It is no RowLayout, which in
// Qt 6.4 leaves a control where it was when the text beside it wraps anew.
Item {
    id: row

    property string title
    property int titleSize: 13
    property real titleStrength: 0.9
    property string caption
    property int captionSize: 11
    property real captionStrength: 0.6
    default property alias trailing: controls.data

    implicitHeight: Math.max(texts.implicitHeight, controls.implicitHeight)
    Layout.fillWidth: true

    data: [
        Column {
            id: texts
            anchors { left: row.left; right: controls.left; rightMargin: 12; verticalCenter: row.verticalCenter }
            spacing: row.captionSize > 11 ? 4 : 2

            Caption { width: texts.width; text: row.title; font.pixelSize: row.titleSize; strength: row.titleStrength }
            Caption {
                visible: text !== ""
                width: texts.width
                text: row.caption
                font.pixelSize: row.captionSize
                strength: row.captionStrength
            }
        },
        Row { id: controls; anchors { right: row.right; verticalCenter: row.verticalCenter } }
    ]
}
