import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// A modal dialog over its window. Escape closes it. While it is shown, what it covers is hidden from screen
// readers. What it shows lies on its panel, sized by its content unless given a size: set the panel's padding,
// background and content item, or give the sheet children.
T.Popup {
    id: sheet

    // The room that it leaves around itself.
    property real gap: 12
    readonly property alias panel: panel
    default property alias panelData: panel.contentData

    // The whole window, which Qt never has to shrink to fit: a popup larger than its window is cut to the
    // window's size, and its content then overflows it.
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent.width
    height: parent.height
    padding: 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    background: null
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }

    T.Overlay.modal: Rectangle { color: Color.opacity("black", 0.5) }

    contentItem: FocusScope {
        focus: true

        T.Pane {
            id: panel

            anchors.centerIn: parent
            focus: true
            implicitWidth: contentWidth + leftPadding + rightPadding
            implicitHeight: contentHeight + topPadding + bottomPadding
            // In a window too small for it, smaller as a whole rather than cut. Scaled about its centre.
            scale: width > 0 && height > 0
                ? Math.max(0.1, Math.min(1, (parent.width - 2 * sheet.gap) / width,
                                         (parent.height - 2 * sheet.gap) / height))
                : 1
            background: PopupBackground { radius: 14; color: NorviTheme.systemSettingsWindowBackground }
        }
    }

    AccessibleCurtain { within: sheet.parent; closed: sheet.visible }
}
