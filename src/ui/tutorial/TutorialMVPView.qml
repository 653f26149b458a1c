pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Tutorial

Window {
    id: window

    required property TutorialViewModel tutorial
    required property var backdrop

    title: "Norvi Tutorial"
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    onClosing: tutorial.handleSkip()

    FocusScope {
        id: content

        anchors.fill: parent
        focus: true

        Keys.onEscapePressed: window.tutorial.handleSkip()
        Keys.onSpacePressed: window.tutorial.handleNext()
        Keys.onReturnPressed: window.tutorial.handleNext()
        Keys.onEnterPressed: window.tutorial.handleNext()

        ScreenBackdrop { anchors.fill: parent; picture: window.backdrop }

        TutorialSpotlightMVPView {
            anchors.fill: parent
            visible: spotlightFrame.width > 0
            spotlightFrame: window.tutorial.floatingWindowFrame
            overlayOpacity: window.tutorial.phase >= TutorialViewModel.Dimming ? 0.7 : 0
            scanningProgress: window.tutorial.phase >= TutorialViewModel.Scanning ? 1 : 0
            isRevealed: window.tutorial.phase >= TutorialViewModel.LockOn

            Behavior on overlayOpacity { NumberAnimation { duration: 500; easing.type: Easing.InQuad } }
            Behavior on scanningProgress { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }

        // Not a Loader, which in Qt 6.4 cannot make a bound component.
        Repeater {
            model: window.tutorial.showCelebration ? 1 : 0

            CelebrationView {
                width: content.width
                height: content.height
                onCompleted: window.tutorial.handleCelebrationComplete()
            }
        }

        TutorialStepCard {
            readonly property rect spotlight: window.tutorial.floatingWindowFrame
            readonly property real lowest: parent.height - 108
            // An overlay at the bottom centre is what the card is about: it should not cover it.
            readonly property bool isInTheWay: spotlight.right > x && spotlight.left < x + width
                && spotlight.top > parent.height / 2

            anchors.horizontalCenter: parent.horizontalCenter
            // On a small screen, or at a large scale, staying whole on screen comes first.
            room: Qt.size(parent.width, parent.height)
            transformOrigin: Item.Top
            y: Math.max(margin, (isInTheWay ? Math.min(lowest, spotlight.top - 32) : lowest) - height * fit)
            shown: window.tutorial.showCard
            tutorial: window.tutorial
        }
    }
}
