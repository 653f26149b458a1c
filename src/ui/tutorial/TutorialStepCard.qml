pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Tutorial

TutorialPanel {
    id: card

    required property TutorialViewModel tutorial

    width: 360

    Row {
        spacing: 8
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8

        Repeater {
            model: TutorialViewModel.Practice + 1

            Rectangle {
                required property int index

                width: 8
                height: 8
                radius: 4
                color: index <= card.tutorial.currentStep ? NorviTheme.blue : Color.opacity(NorviTheme.gray, 0.3)

                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }
    }

    Label {
        text: card.tutorial.title
        font { pixelSize: 20; weight: Font.DemiBold }
        color: "white"
        Layout.alignment: Qt.AlignHCenter
    }

    Label {
        text: card.tutorial.description
        font.pixelSize: 14
        color: Color.opacity("white", 0.9)
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1.25
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: -12
        Layout.rightMargin: -12
    }

    ColumnLayout {
        visible: card.tutorial.currentStep === TutorialViewModel.Learn
        spacing: 8
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8

        Label {
            text: "Current Shortcut"
            font.pixelSize: 12
            color: Color.opacity("white", 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: card.tutorial.shortcutLabel
            font { pixelSize: 16; weight: Font.Medium }
            color: NorviTheme.blue
            padding: 8
            leftPadding: 16
            rightPadding: 16
            Layout.alignment: Qt.AlignHCenter

            Rectangle { z: -1; anchors.fill: parent; radius: 8; color: Color.opacity("white", 0.1) }
        }
    }

    RowLayout {
        spacing: 20
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8

        TutorialButton { text: "Skip"; flat: true; onClicked: card.tutorial.handleSkip() }
        TutorialButton {
            text: card.tutorial.currentStep === TutorialViewModel.Practice ? "Done" : "Next"
            onClicked: card.tutorial.handleNext()
        }
    }

    TutorialButton {
        visible: card.tutorial.showNeverAgainButton
        text: "Don't show again"
        flat: true
        font { pixelSize: 12; underline: true }
        Layout.topMargin: 4
        onClicked: card.tutorial.handleNeverShowAgain()
    }
}
