import QtQuick
import Norvi.Kit
import Norvi.Settings

// Tells how a download has ended. It belongs to the window, since the page may have been left by then.
Alert {
    id: alert

    required property LocalEngineViewModel engine

    Connections {
        target: alert.engine

        function onAlertRequested(title: string, message: string) {
            alert.title = title
            alert.message = message
            alert.open()
        }
    }
}
