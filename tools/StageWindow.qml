import QtQuick
import Norvi.Kit

Window {
    id: window

    required property url view
    required property var properties

    width: loader.implicitWidth
    height: loader.implicitHeight
    color: NorviTheme.systemSettingsWindowBackground

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        Component.onCompleted: setSource(window.view, window.properties)
    }
}
