import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

RowLayout {
    id: row

    required property string icon
    required property color color
    required property string title
    required property string subtitle

    spacing: 10

    SymbolImage { name: row.icon; size: 14; color: row.color; Layout.preferredWidth: 20 }
    ColumnLayout {
        spacing: 2

        Caption { text: row.title; font { pixelSize: 12; weight: Font.Medium } }
        Caption { text: row.subtitle; font.pixelSize: 10; strength: 0.5 }
    }
}
