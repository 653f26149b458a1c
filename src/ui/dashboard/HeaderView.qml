import QtQuick
import Norvi.Kit
import Norvi.Dashboard

Row {
    id: header

    required property DashboardViewModel viewModel

    spacing: 8

    SystemSettingsToolbarButton {
        systemName: "questionmark.circle"
        toolTip: "View Tutorial"
        onClicked: header.viewModel.tutorialRequested()
    }
    SystemSettingsToolbarButton {
        id: refresh
        systemName: "arrow.clockwise"
        toolTip: "Refresh"
        enabled: !header.viewModel.isRefreshing
        onClicked: header.viewModel.refreshData()

        NumberAnimation {
            target: refresh.contentItem
            property: "rotation"
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            alwaysRunToEnd: true
            running: header.viewModel.isRefreshing
        }
    }
    SystemSettingsToolbarButton {
        systemName: "globe"
        toolTip: "Official Website"
        onClicked: header.viewModel.openWebsite()
    }
}
