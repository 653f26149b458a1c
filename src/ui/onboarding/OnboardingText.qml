import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A centred white text in a column.
Label {
    property real strength: 1

    color: Color.opacity("white", strength)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap

    Layout.alignment: Qt.AlignHCenter
    Layout.maximumWidth: 520
}
