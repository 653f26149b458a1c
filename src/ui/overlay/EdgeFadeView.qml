import QtQuick
import Norvi.Kit

// Fades into the capsule's own colour: a darker shade would stand out from it as a block.
Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop { position: 0; color: NorviTheme.background }
        GradientStop { position: 1; color: Color.opacity(NorviTheme.background, 0) }
    }
}
