import QtQuick
import Norvi.Kit
import Norvi.Main

Window {
    id: window

    required property ContentViewModel viewModel

    // Room on the screen, less the window manager's frame.
    readonly property size room: Qt.size(Screen.desktopAvailableWidth - 16, Screen.desktopAvailableHeight - 48)

    objectName: "MainWindow"
    title: "Norvi"
    // The sidebar beside the narrowest page, and the onboarding sheet: below that something is cut. A screen
    // with less room gets a window that it can show whole, whose pages scroll.
    minimumWidth: Math.min(724, room.width)
    minimumHeight: Math.min(580, room.height)
    width: Math.max(minimumWidth, Math.min(800, room.width))
    height: Math.max(minimumHeight, Math.min(600, room.height))
    color: NorviTheme.systemSettingsWindowBackground
    onVisibleChanged: if (visible) viewModel.handleAppear()

    ContentView { anchors.fill: parent; viewModel: window.viewModel }
}
