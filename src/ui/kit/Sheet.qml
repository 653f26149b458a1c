import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// A modal dialog over its window, sized by its content. Escape closes it. While it is shown, what it covers is
// hidden from screen readers.
T.Popup {
    id: sheet

    // The room that it leaves around itself.
    property real gap: 12

    parent: T.Overlay.overlay
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    // Given, so that the popup does not cut a sheet taller than its window to the window's height, by which its
    // content would overflow it.
    width: implicitWidth
    height: implicitHeight
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    // In a window too small for it, smaller as a whole rather than cut; so it sets no margins, by which it would
    // be cut to fit instead.
    scale: width > 0 && height > 0
        ? Math.max(0.1, Math.min(1, (parent.width - 2 * gap) / width, (parent.height - 2 * gap) / height)) : 1
    // Centred by its scaled size, which grows from its top left as the popup places it: anchors would centre it
    // anew when the window is resized but not when its scale follows, so that a sheet opened before its window
    // had its size kept the place of one a tenth of its size; and, scaled about its centre, a sheet taller than
    // its window was pushed down into it by the popup.
    transformOrigin: T.Popup.TopLeft
    x: Math.round((parent.width - width * scale) / 2)
    y: Math.round((parent.height - height * scale) / 2)

    background: PopupBackground { radius: 14; color: NorviTheme.systemSettingsWindowBackground }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }

    T.Overlay.modal: Rectangle { color: Color.opacity("black", 0.5) }

    // While scaled, turned by a thousandth of a degree, which moves nothing by as much as a hundredth of a pixel:
    // under a plain scale the software renderer draws each rounded rectangle from separate corner and edge
    // pieces, which part by a seam at a fractional scale and a scale of the display of two; under a turn, as
    // one image.
    Binding { target: sheet.contentItem.parent; property: "rotation"; value: sheet.scale < 1 ? 0.001 : 0 }

    AccessibleCurtain { within: sheet.parent; closed: sheet.visible }
}
