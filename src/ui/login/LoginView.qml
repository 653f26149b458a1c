import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Login

FocusScope {
    id: view

    required property LoginViewModel viewModel

    implicitWidth: 340
    implicitHeight: Math.max(415, column.implicitHeight)
    focus: true

    ColumnLayout {
        id: column
        anchors { fill: parent; leftMargin: 20; rightMargin: 20 }
        spacing: 8

        NorviLogoView { size: 48; Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 14 }
        Label {
            text: view.viewModel.isLoggedIn ? "Signed In" : "Sign In to Norvi"
            font { pixelSize: 16; weight: Font.Bold }
            Layout.alignment: Qt.AlignHCenter
        }
        SignInForm { visible: !view.viewModel.isLoggedIn; viewModel: view.viewModel }
        ColumnLayout {
            visible: view.viewModel.isLoggedIn
            spacing: 32
            Layout.margins: 4
            Layout.topMargin: 8

            RowLayout {
                spacing: 8

                Label { text: "Account:"; color: NorviTheme.systemSettingsSecondaryText }
                Label {
                    text: view.viewModel.userAccount
                    font.weight: Font.Medium
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
            }
            Button {
                text: "Log Out"
                prominent: true
                verticalPadding: 8
                Layout.fillWidth: true
                onClicked: view.viewModel.logout()
            }
            Item { Layout.fillHeight: true }
        }
    }

    SymbolButton {
        x: 9
        y: 9
        text: "Close"
        symbol: "xmark.circle.fill"
        size: 18
        onClicked: view.viewModel.dismissRequested()
    }
}
