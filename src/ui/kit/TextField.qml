import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.TextField {
    id: control

    implicitWidth: 200
    implicitHeight: contentHeight + topPadding + bottomPadding
    padding: 10
    leftPadding: 12
    rightPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    color: NorviTheme.systemSettingsPrimaryText
    selectionColor: NorviTheme.lime
    selectedTextColor: NorviTheme.background
    selectByMouse: true
    font { family: NorviTheme.fontFamily; pixelSize: 13 }
    opacity: enabled ? 1 : 0.5

    Accessible.name: placeholderText

    Label {
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: control.length === 0 && control.preeditText === ""
        text: control.placeholderText
        font: control.font
        color: NorviTheme.systemSettingsTertiaryText
        elide: Text.ElideRight
    }

    background: PromptEditorBackground { focused: control.activeFocus }
}
