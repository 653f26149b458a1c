import QtQuick
import Norvi.Kit

// A sheet too large to lie over its window: a modal window of its own. Its owner takes it down when dismissed.
Window {
    id: sheet

    default property alias content: scope.data

    signal dismissed

    flags: Qt.Dialog
    modality: Qt.WindowModal
    color: NorviTheme.systemSettingsWindowBackground
    onVisibleChanged: if (!visible) dismissed()
    // A window manager may hand it the keyboard only after it was shown: the keys then go to its content, where
    // Escape and Tab work, rather than nowhere.
    onActiveChanged: if (active && !scope.activeFocus) scope.forceActiveFocus()
    Component.onCompleted: {
        // As large as it asks, on a screen that has room for that; its content scrolls.
        width = Math.min(width, Screen.desktopAvailableWidth - 16)
        height = Math.min(height, Screen.desktopAvailableHeight - 48)
        minimumWidth = width
        minimumHeight = height
        show()
        requestActivate()
    }

    data: FocusScope {
        id: scope
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: sheet.dismissed()
    }
}
