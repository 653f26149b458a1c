import QtQuick
import Norvi.Kit

// Offers to copy or mail a text.
Menu {
    id: menu

    property string text

    function offer(sharedText: string) {
        text = sharedText
        open()
    }

    focus: true

    MenuItem { text: "Copy"; symbol: "doc.on.doc"; onTriggered: Sharing.copy(menu.text) }
    MenuItem { text: "Email"; symbol: "envelope"; onTriggered: Sharing.composeEmail(menu.text) }
}
