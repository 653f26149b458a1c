import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// Rows that are built as they scroll into view. Give them rowWidth, which leaves the scroll bar its gutter.
ListView {
    readonly property real gutter: 12
    readonly property real rowWidth: width - gutter
    readonly property Item focusedItem: Window.activeFocusItem

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1

    onFocusedItemChanged: {
        for (let item = focusedItem; item; item = item.parent) {
            if (item.parent === contentItem)
                positionViewAtIndex(indexAt(item.x, item.y), ListView.Contain)
        }
    }

    T.ScrollBar.vertical: ScrollBar {}
}
