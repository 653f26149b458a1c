import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

Plate {
    id: card

    required property LocalEngineViewModel engine
    required property int index
    // An entry of the engine's availableModels.
    required property var modelData
    readonly property bool isDownloaded: modelData.isDownloaded
    readonly property bool isCurrentModel: modelData.isCurrentModel

    component Fact: Chip { size: 10; tint: Color.opacity("white", 0.5) }

    spacing: 12
    border.color: Color.opacity("white", 0.1)

    RowLayout {
        spacing: 12

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 8
            color: Color.opacity(tileSymbol.color, card.isCurrentModel ? 0.2 : 0.15)
            Layout.alignment: Qt.AlignTop

            SymbolImage {
                id: tileSymbol
                anchors.centerIn: parent
                name: card.isCurrentModel ? "checkmark.seal.fill" : "cube.box.fill"
                size: 22
                color: card.isCurrentModel ? NorviTheme.green : NorviTheme.blue
            }
        }

        ColumnLayout {
            spacing: 4
            Layout.alignment: Qt.AlignTop

            RowLayout {
                spacing: 6

                Caption {
                    text: card.modelData.name
                    font { pixelSize: 15; weight: Font.DemiBold }
                    strength: 1
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                }
                Chip {
                    visible: card.isCurrentModel
                    text: "Active"
                    size: 9
                    weight: Font.Medium
                    tint: NorviTheme.green
                    color: Color.opacity(tint, 0.2)
                    radius: 4
                    horizontalPadding: 6
                    verticalPadding: 2
                }
            }
            Caption {
                text: card.modelData.description
                font.pixelSize: 11
                strength: 0.6
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                id: facts
                spacing: 8
                Layout.fillWidth: true
                Layout.preferredWidth: 1

                Fact {
                    width: Math.min(implicitWidth, facts.width)
                    symbol: "globe"
                    text: card.modelData.language
                    wrapMode: Text.Wrap
                }
                Fact { symbol: "externaldrive"; text: card.modelData.sizeMb + " MB" }
                Fact { symbol: "sparkles"; text: "Accuracy: " + card.modelData.accuracy }
            }
        }

        Column {
            visible: card.isDownloaded
            spacing: 6
            Layout.alignment: Qt.AlignTop

            Chip {
                symbol: "checkmark.circle.fill"
                text: "Installed"
                tint: NorviTheme.green
                color: Color.opacity(tint, 0.15)
                horizontalPadding: 12
                verticalPadding: 6
            }
            ChipButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Open"
                chip.symbol: "folder"
                Accessible.name: "Open the folder of " + card.modelData.name
                onClicked: card.engine.openFolder(card.index)
            }
        }
        Column {
            visible: !card.isDownloaded && card.engine.isDownloading
            spacing: 4
            topPadding: 6
            Layout.alignment: Qt.AlignTop

            ProgressBar { width: 80; value: card.engine.downloadProgress; Accessible.name: "Download progress" }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.engine.downloadPercent + "%"
                font.pixelSize: 10
                color: Color.opacity("white", 0.6)
            }
        }
        ChipButton {
            visible: !card.isDownloaded && !card.engine.isDownloading
            text: "Download"
            chip { symbol: "arrow.down.circle"; size: 12; tint: "white" }
            chip { color: Color.opacity(NorviTheme.blue, 0.3); horizontalPadding: 12; verticalPadding: 6 }
            Layout.alignment: Qt.AlignTop
            Accessible.name: "Download " + card.modelData.name
            onClicked: card.engine.downloadModel(card.index)
        }
    }

    Divider { visible: card.isDownloaded }
    RowLayout {
        visible: card.isDownloaded
        spacing: 6

        SymbolImage { name: "folder.fill"; size: 10; color: Color.opacity("white", 0.4) }
        Caption {
            text: card.modelData.modelPath
            font { family: NorviTheme.monospacedFamily; pixelSize: 10 }
            strength: 0.5
            wrapMode: Text.NoWrap
            elide: Text.ElideMiddle
        }
        PlainButton {
            toolTip: "Copy path"
            padding: 4
            contentItem: SymbolImage { name: "doc.on.doc"; size: 10; color: Color.opacity("white", 0.6) }
            onClicked: card.engine.copyPath(card.index)
        }
    }
}
