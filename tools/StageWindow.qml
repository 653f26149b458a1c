import QtQuick
import Norvi.Kit

Window {
    id: window

    required property url view
    required property var properties
    // A view that the program shows on a sheet is scaled down to fit, as a sheet is; any other fills the window.
    property bool scalesToFit

    // As large as the view asks, on a screen that has room for that, less the window manager's frame.
    width: Math.min(loader.implicitWidth, Screen.desktopAvailableWidth - 16)
    height: Math.min(loader.implicitHeight, Screen.desktopAvailableHeight - 48)
    color: NorviTheme.systemSettingsWindowBackground

    Loader {
        id: loader
        anchors.centerIn: parent
        width: window.scalesToFit ? implicitWidth : window.width
        height: window.scalesToFit ? implicitHeight : window.height
        scale: window.scalesToFit ? Math.min(1, window.width / implicitWidth, window.height / implicitHeight) : 1
        // As a sheet is while scaled, so that its rounded rectangles show no seams.
        rotation: scale < 1 ? 0.001 : 0
        focus: true
        Component.onCompleted: setSource(window.view, window.properties)
    }
}
