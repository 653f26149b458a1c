import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Main

// Who is signed in. A click opens the user menu.
Rectangle {
    id: row

    required property ContentViewModel viewModel
    readonly property bool isLoggedIn: viewModel.isLoggedIn

    function toggleMenu() {
        menu.visible = isLoggedIn && !menu.visible
    }

    implicitHeight: 54
    radius: 12
    color: Color.opacity("white", 0.04)
    border.color: Color.opacity("white", 0.08)
    onIsLoggedInChanged: menu.close()

    MouseArea { anchors.fill: parent; onClicked: row.toggleMenu() }

    UserMenu { id: menu; y: -height - 6; width: row.width; viewModel: row.viewModel }

    RowLayout {
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        spacing: 10

        SymbolTile {
            implicitWidth: 34
            implicitHeight: 34
            radius: 17
            color: row.isLoggedIn ? Color.opacity(NorviTheme.lime, 0.15) : Color.opacity("white", 0.06)
            symbol: row.isLoggedIn ? "person.crop.circle.fill" : "person.crop.circle.badge.plus"
            symbolSize: 18
            tint: row.isLoggedIn ? NorviTheme.lime : NorviTheme.systemSettingsSecondaryText
        }
        ColumnLayout {
            spacing: 2

            Label {
                text: row.isLoggedIn ? row.viewModel.maskedAccount : "Not Signed In"
                font { pixelSize: 12; weight: Font.DemiBold }
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                text: row.isLoggedIn ? "Active Account" : "Sign in to unlock all features"
                font.pixelSize: 10
                color: NorviTheme.systemSettingsSecondaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        SymbolButton {
            id: menuButton
            visible: row.isLoggedIn
            text: "Account Menu"
            symbol: "chevron.down"
            size: 10
            padding: 6
            rotation: menu.visible ? 180 : 0
            background: Rectangle { radius: menuButton.radius; color: Color.opacity("white", 0.06) }
            onClicked: row.toggleMenu()

            Behavior on rotation { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
        Button {
            visible: !row.isLoggedIn
            text: "Sign In"
            prominent: true
            font.pixelSize: 11
            horizontalPadding: 10
            verticalPadding: 5
            radius: height / 2
            onClicked: row.viewModel.setShowLoginView(true)
        }
    }
}
