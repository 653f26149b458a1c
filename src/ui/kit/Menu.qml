import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.Menu {
    id: control

    implicitWidth: 180
    implicitHeight: contentHeight + topPadding + bottomPadding
    margins: 8
    padding: 5
    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        currentIndex: control.currentIndex
        interactive: false
    }

    background: PopupBackground {}
}
