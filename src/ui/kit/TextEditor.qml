import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// Several lines of plain text that scroll inside their frame. Tab moves on rather than indents.
FocusScope {
    id: editor

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    // Set once: each change of the font lays the text out again.
    property int fontSize: 13
    property alias readOnly: area.readOnly
    property alias textArea: area
    property string accessibleName: placeholderText

    implicitWidth: 240
    implicitHeight: 100

    PromptEditorBackground { anchors.fill: parent; focused: area.activeFocus }

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        T.ScrollBar.vertical: ScrollBar {}

        T.TextArea.flickable: T.TextArea {
            id: area

            implicitHeight: contentHeight + topPadding + bottomPadding
            padding: 10
            leftPadding: 12
            rightPadding: 12
            focus: true
            font: Qt.font({ family: NorviTheme.fontFamily, pixelSize: editor.fontSize })
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: NorviTheme.systemSettingsPrimaryText
            selectionColor: NorviTheme.lime
            selectedTextColor: NorviTheme.background
            selectByMouse: true

            Accessible.name: editor.accessibleName
            Keys.onTabPressed: nextItemInFocusChain().forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

            Label {
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                visible: area.length === 0 && area.preeditText === ""
                text: area.placeholderText
                font: area.font
                color: NorviTheme.systemSettingsTertiaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
