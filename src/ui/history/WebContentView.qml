import QtQuick
import Norvi.History
import Norvi.Kit
import Norvi.Web

// The history of long recordings.
FocusScope {
    id: view

    required property WebContentCoordinator coordinator

    implicitWidth: 860
    implicitHeight: 640

    WebView {
        anchors.fill: parent
        focus: true
        page: view.coordinator.page
    }

    // Stands in for the page while there is none.
    Label {
        id: notice
        anchors.centerIn: parent
        visible: text !== ""
        text: "正在加载…"
        color: NorviTheme.systemSettingsSecondaryText
    }

    Alert {
        id: alert
        acceptText: "确定"
    }

    ShareMenu {
        id: shareMenu
        x: (view.width - width) / 2
        y: view.height - height - 24
    }

    Connections {
        target: view.coordinator

        function onPageLoaded() { notice.text = "" }
        function onPageFailed(reason: string) { notice.text = reason }
        function onShareRequested(text: string) { shareMenu.offer(text) }
        function onAlertRequested(title: string, message: string) {
            alert.title = title
            alert.message = message
            alert.open()
        }
    }
}
