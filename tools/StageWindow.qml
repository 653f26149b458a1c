import QtQuick
import Norvi.Kit

Window {
    id: window

    required property url view
    required property var properties

    // As large as the view asks, on a screen that has room for that, less the window manager's frame.
    width: Math.min(loader.implicitWidth, Screen.desktopAvailableWidth - 16)
    height: Math.min(loader.implicitHeight, Screen.desktopAvailableHeight - 48)
    color: NorviTheme.systemSettingsWindowBackground

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        Component.onCompleted: setSource(window.view, window.properties)
    }
}
