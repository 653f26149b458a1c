import QtQuick
import Norvi.Kit

Window {
    objectName: "MainWindow"
    title: "Norvi"
    width: 800
    height: 600
    minimumWidth: 800
    minimumHeight: 600
    color: NorviTheme.systemSettingsWindowBackground

    NorviLogoView { anchors.centerIn: parent; size: 96 }
}
