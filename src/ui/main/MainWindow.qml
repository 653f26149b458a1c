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
    // with less room gets a window that it can show whole, whose pages scroll; on one with less room than the
    // sidebar needs beside a page, the whole scrolls.
    readonly property size leastContent: Qt.size(700, 400)

    minimumWidth: Math.min(724, room.width)
    minimumHeight: Math.min(580, room.height)
    width: Math.max(minimumWidth, Math.min(800, room.width))
    height: Math.max(minimumHeight, Math.min(600, room.height))
    color: NorviTheme.systemSettingsWindowBackground
    onVisibleChanged: if (visible) viewModel.handleAppear()

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: Math.max(width, window.leastContent.width)
        contentHeight: Math.max(height, window.leastContent.height)

        ContentView { width: scroller.contentWidth; height: scroller.contentHeight; viewModel: window.viewModel }
    }
}
