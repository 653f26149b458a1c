pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit
import Norvi.Overlay

Row {
    id: view

    required property real dotSize

    Repeater {
        model: 3

        Rectangle {
            id: dot

            required property int index

            // The software renderer draws a circle cleanly only at an even size.
            width: 2 * Math.round(view.dotSize / 2)
            height: width
            radius: width / 2
            color: NorviTheme.lime
            scale: (0.65 + 0.6 * pulse.value) * view.dotSize / width
            opacity: 0.35 + 0.65 * pulse.value

            SequentialAnimation {
                running: view.visible

                PauseAnimation { duration: dot.index * 160 }
                Pulse { id: pulse; from: 0; to: 1; period: 500; easingType: Easing.InOutQuad }
            }

            Shadow { radius: dot.radius; blur: 3; color: Color.opacity(NorviTheme.lime, 0.6 * pulse.value) }
        }
    }
}
