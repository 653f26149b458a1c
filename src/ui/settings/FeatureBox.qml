import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

// Opens an engine's content. Its children are FeatureRows.
Plate {
    id: box

    property string emoji
    property string headline

    spacing: 10
    horizontalPadding: 14
    border.color: Color.opacity("white", 0.1)

    RowLayout {
        spacing: 6

        Label { text: box.emoji; font.pixelSize: 18; Accessible.ignored: true }
        Caption { text: box.headline; font { pixelSize: 14; weight: Font.DemiBold } strength: 0.95 }
    }
    Divider { color: Color.opacity("white", 0.08); Layout.topMargin: 2; Layout.bottomMargin: 2 }
}
