import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// Scrolls vertically, and keeps the keyboard focus in sight. Set contentHeight; and contentWidth, where what it
// holds can be wider than the view.
Flickable {
    id: view

    readonly property Item focusedItem: Window.activeFocusItem

    function holds(item: Item): bool {
        return item !== null && (item === contentItem || holds(item.parent))
    }

    function scrollTo(y: real) {
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }

    contentWidth: width
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.AutoFlickIfNeeded
    pixelAligned: true

    onFocusedItemChanged: {
        if (!holds(focusedItem))
            return
        const margin = 12
        const top = focusedItem.mapToItem(contentItem, 0, 0).y
        scrollTo(Math.min(top - margin, Math.max(contentY, top + focusedItem.height + margin - height)))
    }

    Keys.onPressed: event => {
        event.accepted = event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown
        if (event.accepted)
            scrollTo(contentY + (event.key === Qt.Key_PageUp ? -0.9 : 0.9) * height)
    }

    T.ScrollBar.vertical: ScrollBar {}
    T.ScrollBar.horizontal: ScrollBar {}
}
