pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Norvi.Kit
import Norvi.Main

T.Popup {
    id: menu

    required property ContentViewModel viewModel
    property bool hasOpened

    component Entry: PlainButton {
        id: entry

        property string symbol
        property color symbolColor: textColor
        property color textColor: NorviTheme.systemSettingsPrimaryText
        property bool leadsOn

        horizontalPadding: 12
        verticalPadding: 9
        Layout.fillWidth: true

        contentItem: RowLayout {
            spacing: 10

            SymbolImage { name: entry.symbol; size: 12; color: entry.symbolColor }
            Label {
                text: entry.text
                font { pixelSize: 12; weight: Font.Medium }
                color: entry.textColor
                Layout.fillWidth: true
            }
            SymbolImage {
                visible: entry.leadsOn
                name: "chevron.right"
                size: 10
                weight: Font.DemiBold
                color: NorviTheme.systemSettingsSecondaryText
            }
        }
        background: Rectangle { radius: entry.radius; color: Color.opacity("white", entry.hovered ? 0.06 : 0) }
    }

    implicitHeight: contentHeight + 2 * padding
    padding: 6
    // Kept inside the window, where the row that opens it has too little room above it.
    margins: 6
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    transformOrigin: T.Popup.Bottom
    onAboutToShow: menu.hasOpened = true

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad } }
    background: PopupBackground { radius: 12; color: NorviTheme.systemSettingsControlBackground }

    // Made when the menu first opens. Not by a Loader, which in Qt 6.4 cannot make a bound component.
    contentItem: ColumnLayout {
        Repeater {
            model: menu.hasOpened ? 1 : 0

            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true

                Entry {
                    text: "Account Center"
                    symbol: "person.crop.circle.fill"
                    symbolColor: NorviTheme.lime
                    leadsOn: true
                    focus: true
                    onClicked: {
                        menu.close()
                        menu.viewModel.showAccountCenterView()
                    }
                }
                Divider { opacity: 0.3; Layout.leftMargin: 8; Layout.rightMargin: 8 }
                Entry {
                    text: "Sign Out"
                    symbol: "rectangle.portrait.and.arrow.right"
                    textColor: Color.opacity(NorviTheme.red, 0.85)
                    onClicked: menu.viewModel.signOut()
                }
            }
        }
    }
}
