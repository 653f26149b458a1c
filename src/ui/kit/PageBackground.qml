import QtQuick
import Norvi.Kit

// The ground of a page of the main window.
Rectangle {
    color: NorviTheme.systemSettingsWindowBackground

    Rectangle {
        width: parent.width
        height: parent.height / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Color.opacity("white", 0.03) }
            GradientStop { position: 1; color: Color.opacity("white", 0) }
        }
    }
}
