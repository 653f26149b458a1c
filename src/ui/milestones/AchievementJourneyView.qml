import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Milestones

SheetWindow {
    id: sheet

    required property JourneyViewModel viewModel

    title: "Voice Milestones"
    width: 560
    height: 620
    onDismissed: viewModel.dismissRequested()

    Connections {
        target: sheet.viewModel

        function onShareMenuRequested(text: string) {
            shareMenu.offer(text)
        }
    }

    ScrollView {
        anchors.fill: parent
        contentHeight: column.height + 48
        focus: true

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: sheet.width - 48
            spacing: 18

            RowLayout {
                spacing: 12

                TitleBlock {
                    title: sheet.title
                    subtitle: "A quiet, rewarding path that tracks your voice expression over time."
                    titleFont { pixelSize: 24; weight: Font.Bold }
                    titleColor: "white"
                    subtitleSize: 13
                    spacing: 6
                }
                Button { text: "Close"; onClicked: sheet.dismissed() }
            }
            JourneyCard {
                visible: sheet.viewModel.loadFailed

                UnreachableState {
                    title: "Unable to load your word total"
                    Layout.fillWidth: true
                    onTriggered: sheet.viewModel.retryRequested()
                }
            }
            JourneyCard {
                visible: !sheet.viewModel.loadFailed
                spacing: 14

                Label { text: sheet.viewModel.levelTitle; font { pixelSize: 30; weight: Font.Bold } color: "white" }
                Label { text: sheet.viewModel.totalLine; color: Color.opacity("white", 0.7) }
                ProgressBar {
                    value: sheet.viewModel.progressRatio
                    tint: Color.hex("7ED321")
                    Layout.fillWidth: true
                    Accessible.name: "Progress to the next milestone"
                }
                Label { text: sheet.viewModel.nextLevelLine; color: Color.opacity("white", 0.68) }
                RowLayout {
                    spacing: 10

                    Button {
                        id: share
                        text: "Share Milestone"
                        prominent: true
                        enabled: sheet.viewModel.canShare
                        onClicked: sheet.viewModel.presentSharePicker()

                        ShareMenu { id: shareMenu; y: share.height + 4 }
                    }
                    Label {
                        text: sheet.viewModel.levelTagline
                        font.pixelSize: 12
                        color: Color.opacity("white", 0.55)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        Layout.fillWidth: true
                    }
                }
            }
            JourneyCard {
                spacing: 16

                Label { text: "Unlocked Journey"; font { pixelSize: 16; weight: Font.DemiBold } color: "white" }
                Repeater {
                    model: sheet.viewModel.timeline

                    AchievementTimelineRow {}
                }
            }
        }
    }
}
