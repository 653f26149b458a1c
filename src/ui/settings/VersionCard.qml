import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property VersionViewModel version
    required property DeveloperModeViewModel developerMode

    title: "Version Info"
    subtitle: "Application release and updates"
    icon: "info.circle"
    layeredIcon: true
    iconColors: [NorviTheme.orange, NorviTheme.yellow]

    RowLayout {
        Label {
            text: "Current Version: " + card.version.currentVersion
            font.weight: Font.Medium

            TapHandler { onTapped: card.developerMode.handleVersionTap() }
        }
        Item { Layout.fillWidth: true }
        PlainButton {
            implicitWidth: 42
            implicitHeight: 32
            enabled: !card.version.isCheckingUpdate
            toolTip: "Check for updates"
            onClicked: card.version.checkForUpdates()

            BusyIndicator { anchors.centerIn: parent; visible: card.version.isCheckingUpdate; color: "white" }
            SymbolImage {
                anchors.centerIn: parent
                visible: !card.version.isCheckingUpdate
                name: "arrow.clockwise"
                size: 11
                color: Color.opacity("white", 0.9)
            }
        }
    }

    Fading {
        isShown: card.developerMode.toastMessage !== ""
        Layout.alignment: Qt.AlignHCenter

        Chip {
            readonly property string message: card.developerMode.toastMessage

            symbol: card.developerMode.isUnlocked ? "hammer.circle.fill" : "lock.circle.fill"
            size: 12
            weight: Font.Medium
            tint: NorviTheme.lime
            color: Color.opacity(tint, 0.12)
            spacing: 6
            horizontalPadding: 12
            verticalPadding: 8
            // The text stays while it fades out.
            onMessageChanged: text = message || text
        }
    }

    Plate {
        visible: card.version.updateAvailable
        color: Color.opacity(NorviTheme.orange, 0.12)
        horizontalPadding: 20
        verticalPadding: 16

        RowLayout {
            spacing: 8

            SymbolImage { name: "exclamationmark.circle.fill"; color: NorviTheme.orange }
            Caption { text: "New version available: " + card.version.updateVersion; font.weight: Font.Medium }
            ChipButton {
                text: "Update Now"
                chip { symbol: "arrow.up.circle.fill"; layoutDirection: Qt.RightToLeft; tint: "white" }
                chip { color: Color.opacity(NorviTheme.orange, 0.9); horizontalPadding: 14; verticalPadding: 8 }
                onClicked: card.version.openUpdateURL()
            }
        }
        Caption {
            visible: text !== ""
            text: card.version.updateDescription
            font.pixelSize: 11
            strength: 0.7
            Layout.leftMargin: 20
        }
    }
}
