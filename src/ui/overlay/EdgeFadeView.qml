import QtQuick
import Norvi.Kit

Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop { position: 0; color: Color.opacity("black", 0.85) }
        GradientStop { position: 1; color: "transparent" }
    }
}
