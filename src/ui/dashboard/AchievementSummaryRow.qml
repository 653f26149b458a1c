import QtQuick
import Norvi.Kit
import Norvi.Dashboard

SystemSettingsRow {
    id: row

    required property DashboardViewModel viewModel

    leading: SymbolImage { name: "waveform.badge.mic"; size: 15; color: NorviTheme.green }
    title: viewModel.levelTitle
    subtitle: viewModel.progressLine

    Button { text: "View Journey"; small: true; onClicked: row.viewModel.showAchievementJourney() }
}
