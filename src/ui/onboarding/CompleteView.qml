import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Onboarding

ColumnLayout {
    id: view

    required property OnboardingViewModel onboarding

    // A symbol and a caption, before a value.
    component Fact: RowLayout {
        property alias symbol: image.name
        property alias caption: label.text

        spacing: 8

        SymbolImage { id: image; size: 14; color: label.color }
        Label { id: label; color: Color.opacity("white", 0.7) }
    }

    spacing: 15

    OnboardingText { text: "🎉 Setup Complete!"; font { pixelSize: 28; weight: Font.Bold } Layout.topMargin: 20 }
    OnboardingText {
        text: "All permissions have been configured successfully"
        font.pixelSize: 14
        strength: 0.7
        Layout.topMargin: -7
    }

    OnboardingCard {
        horizontalPadding: 15
        verticalPadding: 15
        radius: 12
        color: Color.opacity("white", 0.06)
        border.color: Color.opacity("white", 0.08)
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40

        Rectangle {
            implicitHeight: facts.implicitHeight + 24
            radius: 10
            color: Color.opacity("white", 0.08)
            Layout.fillWidth: true

            GridLayout {
                id: facts
                anchors.centerIn: parent
                // One above the other when the shortcut has a long name.
                columns: shortcut.implicitWidth > 280 ? 1 : 2
                columnSpacing: 30
                rowSpacing: 8

                Fact {
                    id: shortcut
                    symbol: "keyboard"
                    caption: "Current Shortcut:"

                    Label {
                        text: view.onboarding.currentShortcutLabel
                        font { pixelSize: 14; weight: Font.DemiBold }
                        color: "white"
                        padding: 4
                        leftPadding: 10
                        rightPadding: 10

                        Rectangle {
                            z: -1
                            anchors.fill: parent
                            radius: height / 2
                            color: Color.opacity("white", 0.15)
                        }
                    }
                }
                Fact {
                    symbol: "macwindow"
                    caption: "Floating Window:"

                    Label {
                        text: view.onboarding.floatingWindowPositionLabel
                        font { pixelSize: 14; weight: Font.Medium }
                    }
                }
            }
        }

        Divider { color: Color.opacity("white", 0.12) }

        ColumnLayout {
            spacing: 8
            Layout.leftMargin: 10

            Label {
                text: "How to Use"
                font.weight: Font.DemiBold
                color: Color.opacity("white", 0.6)
                bottomPadding: 5
            }
            StepItem { compact: true; number: 1; text: "Click any text input field" }
            StepItem { compact: true; number: 2; text: `Hold ${view.onboarding.currentShortcutLabel} and speak` }
            StepItem { compact: true; number: 3; text: "Release key to insert recognized text" }
        }

        OnboardingText {
            text: "💡 Shortcuts can be customized anytime in Settings"
            font.pixelSize: 11
            strength: 0.5
        }
    }

    Item { Layout.fillHeight: true }

    OnboardingButton {
        implicitWidth: 180
        implicitHeight: 44
        text: "Get Started"
        symbol: "arrow.right.circle.fill"
        font.pixelSize: 15
        focus: true
        fill: NorviTheme.green
        Layout.bottomMargin: 30
        onClicked: view.onboarding.finishOnboarding()
    }
}
