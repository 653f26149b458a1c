import QtQuick
import Norvi.Kit
import Norvi.Main

Window {
    id: window

    required property ContentViewModel viewModel

    objectName: "MainWindow"
    title: "Norvi"
    width: 800
    height: 600
    minimumWidth: 800
    minimumHeight: 600
    color: NorviTheme.systemSettingsWindowBackground
    onVisibleChanged: if (visible) viewModel.handleAppear()

    ContentView { anchors.fill: parent; viewModel: window.viewModel }
}
