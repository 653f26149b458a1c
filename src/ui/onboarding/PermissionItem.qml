import QtQuick
import QtQuick.Layouts
import Norvi.Kit

RowLayout {
    property alias icon: symbol.name
    property alias title: texts.title
    property alias description: texts.subtitle

    spacing: 15

    Rectangle {
        implicitWidth: 45
        implicitHeight: 45
        radius: width / 2
        color: Color.opacity("white", 0.1)

        SymbolImage { id: symbol; anchors.centerIn: parent; size: 17; color: "white" }
    }
    TitleBlock { id: texts; spacing: 4; titleColor: "white"; titleFont { pixelSize: 13; weight: Font.DemiBold } }
}
