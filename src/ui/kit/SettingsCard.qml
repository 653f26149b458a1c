import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A section of the settings page. Its children are laid out in a column under the header.
Item {
    id: card

    property alias title: heading.title
    property alias subtitle: heading.subtitle
    property string icon
    // Draws the icon in two layers, coloured by the first two of iconColors.
    property bool layeredIcon
    property var iconColors: []
    property alias spacing: body.spacing
    default property alias content: body.data

    implicitHeight: column.implicitHeight
    Layout.fillWidth: true
    Layout.leftMargin: 24
    Layout.rightMargin: 24

    data: [
        Card {
            anchors.fill: parent
            borderFrom: Color.opacity("white", 0.16)
            borderTo: Color.opacity("white", 0.04)
        },
        ColumnLayout {
            id: column
            width: card.width
            spacing: 0

            RowLayout {
                spacing: 12
                Layout.margins: 16
                Layout.topMargin: 14
                Layout.bottomMargin: 12

                Rectangle {
                    implicitWidth: 30
                    implicitHeight: 30
                    radius: 8
                    color: Color.opacity("white", 0.06)

                    SymbolImage {
                        anchors.centerIn: parent
                        name: card.icon
                        size: card.layeredIcon ? 15 : 14
                        weight: Font.DemiBold
                        color: card.layeredIcon ? card.iconColors[0] ?? NorviTheme.lime : NorviTheme.lime
                        // A wash, so that the strokes over it stay legible.
                        secondaryColor: Color.opacity(card.iconColors[1] ?? Color.opacity("white", 0.6),
                                                      card.layeredIcon ? 0.35 : 0)
                    }
                }
                TitleBlock {
                    id: heading
                    spacing: 2
                    titleFont { pixelSize: 14; weight: Font.DemiBold }
                    subtitleSize: 11
                }
            }
            Divider { color: Color.opacity("white", 0.06); Layout.leftMargin: 16; Layout.rightMargin: 16 }
            ColumnLayout {
                id: body
                spacing: 16
                Layout.margins: 20
                Layout.topMargin: 14
                Layout.bottomMargin: 14
            }
        }
    ]
}
