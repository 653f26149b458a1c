import QtQuick
import Norvi.Kit
import Norvi.Main

Window {
    id: window

    required property ContentViewModel viewModel

    objectName: "MainWindow"
    title: "Norvi"
    // The sidebar beside the narrowest page, and the sign-in sheet's height: below that something is cut.
    minimumWidth: 720
    minimumHeight: 480
    // Smaller on a screen that has no room for the usual size.
    width: Math.max(minimumWidth, Math.min(800, Screen.desktopAvailableWidth - 48))
    height: Math.max(minimumHeight, Math.min(600, Screen.desktopAvailableHeight - 48))
    color: NorviTheme.systemSettingsWindowBackground
    onVisibleChanged: if (visible) viewModel.handleAppear()

    ContentView { anchors.fill: parent; viewModel: window.viewModel }
}
