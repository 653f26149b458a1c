import QtQuick
import QtQuick.Shapes
import Norvi.Kit

// A pool of light on its way from the middle of its parent to `target`.
Shape {
    id: light

    required property real progress
    required property point target
    readonly property real radius: 150

    x: parent.width / 2 + (target.x - parent.width / 2) * progress - radius
    y: parent.height / 2 + (target.y - parent.height / 2) * progress - radius
    width: 2 * radius
    height: 2 * radius

    ShapePath {
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: light.radius
            centerY: light.radius
            centerRadius: light.radius
            focalX: centerX
            focalY: centerY

            GradientStop { position: 0; color: Color.opacity(NorviTheme.blue, 0.3) }
            GradientStop { position: 0.5; color: Color.opacity(NorviTheme.blue, 0.1) }
            GradientStop { position: 1; color: Color.opacity(NorviTheme.blue, 0) }
        }

        PathLine { x: light.width; y: 0 }
        PathLine { x: light.width; y: light.height }
        PathLine { x: 0; y: light.height }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: width / 2
        color: "transparent"
        border { width: 2; color: Color.opacity(NorviTheme.blue, 0.5) }
    }
}
