import QtQuick
import QtQuick.Layouts
import Norvi.Kit

Rectangle {
    implicitHeight: 1
    color: NorviTheme.separator

    Layout.fillWidth: true
}
