import QtQuick
import QtQuick.Layouts
import Norvi.AccountPage
import Norvi.Kit
import Norvi.Web

// A window of its own, since it is larger than the main one.
Window {
    id: window

    required property AccountCenterViewModel account

    title: "Norvi Account"
    width: minimumWidth
    height: minimumHeight
    // Smaller on a screen without room for it; the page scrolls.
    minimumWidth: Math.min(880, Screen.desktopAvailableWidth - 16)
    minimumHeight: Math.min(620, Screen.desktopAvailableHeight - 48)
    flags: Qt.Dialog
    modality: Qt.WindowModal
    color: "#13151B"
    onClosing: account.dismissRequested()

    Shortcut { sequence: "Escape"; onActivated: window.account.dismissRequested() }

    Rectangle {
        id: header

        width: parent.width
        height: 48
        color: Color.opacity("#181A20", 0.95)

        RowLayout {
            anchors { fill: parent; leftMargin: 20; rightMargin: 20 }
            spacing: 8

            SymbolImage { name: "person.crop.circle.badge.checkmark"; size: 15; weight: Font.DemiBold; color: "#10B981" }
            Label { text: "Account Center"; font.weight: Font.DemiBold; color: "white"; Layout.fillWidth: true }
            PlainButton {
                text: "Close"
                radius: height / 2
                contentItem: SymbolImage { name: "xmark.circle.fill"; size: 17; color: Color.opacity("white", 0.5) }
                onClicked: window.account.dismissRequested()
            }
        }

        Divider { anchors.bottom: parent.bottom; width: parent.width; color: Color.opacity("white", 0.08) }
    }

    Item {
        anchors { fill: parent; topMargin: header.height }

        WebView {
            anchors.fill: parent
            page: window.account.page
            focus: window.account.state === AccountCenterViewModel.Loaded
            visible: window.account.state !== AccountCenterViewModel.Failed
        }

        Rectangle {
            anchors.fill: parent
            visible: window.account.state === AccountCenterViewModel.Loading
            color: window.color

            MouseArea { anchors.fill: parent } // the page beneath cannot be seen

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 12

                BusyIndicator { size: 28; Layout.alignment: Qt.AlignHCenter }
                Label { text: "Loading account details..."; font.pixelSize: 12; color: Color.opacity("white", 0.6) }
            }
        }

        AccountNotice {
            visible: window.account.state === AccountCenterViewModel.Failed
            symbol: "wifi.exclamationmark"
            symbolSize: 38
            symbolColor: "#F59E0B"
            title: "Unable to load account dashboard"
            titleSize: 14
            message: window.account.failureAdvice
            action: "Retry"
            onTriggered: window.account.reload()
        }

        AccountNotice {
            visible: window.account.state === AccountCenterViewModel.SignedOut
            spacing: 16
            symbol: "lock.shield"
            symbolSize: 44
            symbolColor: Color.opacity("white", 0.4)
            title: "Not Signed In"
            message: "Sign in to your Norvi account to see and manage it here."
            action: "Sign In"
            onTriggered: window.account.dismissRequested()
        }
    }

    Rectangle {
        x: (parent.width - width) / 2
        y: parent.height - (height + 24) * opacity
        width: toast.implicitWidth + 32
        height: toast.implicitHeight + 20
        radius: 8
        color: Color.opacity("black", 0.85)
        visible: opacity > 0
        opacity: window.account.showPasswordToast ? 1 : 0

        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }

        RowLayout {
            id: toast
            anchors.centerIn: parent
            spacing: 8

            SymbolImage { name: "checkmark.circle.fill"; color: NorviTheme.green }
            Label { text: "Password updated successfully"; font { pixelSize: 12; weight: Font.Medium } color: "white" }
        }
    }
}
