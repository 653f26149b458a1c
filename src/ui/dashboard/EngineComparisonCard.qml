import QtQuick
import Norvi.Kit
import Norvi.Dashboard

SystemSettingsRow {
    id: card

    required property DashboardViewModel viewModel
    readonly property bool isLocal: viewModel.usesLocalEngine
    readonly property color tint: isLocal ? NorviTheme.green : NorviTheme.systemSettingsAccent

    leading: SymbolImage { name: card.isLocal ? "cpu.fill" : "cloud.fill"; size: 15; color: card.tint }
    title: "Recognition Engine"
    subtitle: isLocal
        ? "Using local on-device engine: free, private, offline-ready.\nDictation always streams to the speech service."
        : "Using cloud engine: higher accuracy with smart text polishing."

    SystemSettingsValueBadge { title: card.isLocal ? "Local Engine" : "Cloud Engine"; tint: card.tint }
    Button { text: "Settings"; small: true; onClicked: card.viewModel.openSettings() }
}
