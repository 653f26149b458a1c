import QtQuick
import Norvi.Kit

// A bare symbol to click. Its text is its accessible name.
PlainButton {
    property alias symbol: image.name
    property alias size: image.size
    property alias color: image.color

    padding: 3
    radius: height / 2
    contentItem: SymbolImage { id: image; size: 15; color: NorviTheme.systemSettingsSecondaryText }
}
