pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// A picker. Give it an Accessible.name: its text is the current choice.
T.ComboBox {
    id: control

    // For each entry, the marks of its MenuItem.
    property var marks: []

    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 28
    font { family: NorviTheme.fontFamily; pixelSize: 13 }
    opacity: enabled ? 1 : 0.4

    contentItem: Label {
        text: control.displayText
        font: control.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: SymbolImage {
        x: control.width - width - 8
        y: (control.height - height) / 2
        name: "chevron.up.chevron.down"
        size: 11
        color: NorviTheme.systemSettingsSecondaryText
    }

    background: Rectangle {
        radius: 7
        color: Color.opacity(NorviTheme.controlFill, control.hovered ? 1.5 : 1)

        FocusRing { visible: control.visualFocus }
    }

    delegate: MenuItem {
        id: choice

        required property int index

        width: ListView.view.width
        text: control.textAt(index)
        marks: control.marks[index] ?? []
        checked: control.currentIndex === index
        highlighted: control.highlightedIndex === index
        onImplicitWidthChanged: list.widest = Math.max(list.widest, implicitWidth)
    }

    popup: T.Popup {
        y: control.height + 4
        width: Math.max(control.width, list.widest + leftPadding + rightPadding)
        height: Math.min(list.contentHeight + topPadding + bottomPadding, 320)
        margins: 8
        padding: 5

        contentItem: ListView {
            id: list

            property real widest

            clip: true
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds

            T.ScrollBar.vertical: ScrollBar {}
        }

        background: PopupBackground {}
    }
}
