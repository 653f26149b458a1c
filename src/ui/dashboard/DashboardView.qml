import QtQuick
import Norvi.Kit
import Norvi.Dashboard

SystemSettingsPage {
    id: page

    required property DashboardViewModel viewModel
    readonly property bool isInView: Window.visibility !== Window.Hidden

    title: "Dashboard"
    subtitle: "View account status, recognition engine, and typing practice"
    spacing: 18
    toolbar: HeaderView { viewModel: page.viewModel }
    onIsInViewChanged: if (isInView) viewModel.setupView()

    SystemSettingsSection {
        title: "Overview"
        subtitle: "Current account and recognition status"

        EngineComparisonCard { viewModel: page.viewModel }
    }
    SystemSettingsSection {
        title: "Voice Milestones"
        subtitle: "View current stage and next goals"

        AchievementSummaryRow { viewModel: page.viewModel }
    }
    SimplePracticeInputView { viewModel: page.viewModel }

    ViewHost {
        visible: false
        view: "qrc:/qt/qml/Norvi/Milestones/AchievementJourneyView.qml"
        viewModel: page.viewModel.journey
    }
}
