import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// An application: its icon or a symbol, and its name over its identifier. Children follow on the right.
RowLayout {
    id: line

    required property var app
    property real iconSize: 16

    spacing: 12

    SymbolImage { visible: !line.app.hasIcon; name: "app.fill"; size: line.iconSize / 1.2; color: NorviTheme.blue }
    AppIconView {
        visible: line.app.hasIcon === true
        icon: line.app.icon
        Layout.preferredWidth: line.iconSize
        Layout.preferredHeight: line.iconSize
    }
    TitleBlock { title: line.app.name; subtitle: line.app.id; subtitleSize: 11; spacing: 2 }
}
