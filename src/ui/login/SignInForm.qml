import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Login

ColumnLayout {
    id: form

    required property LoginViewModel viewModel
    readonly property bool isBusy: viewModel.isLoading || viewModel.isGoogleLoading

    component Caption: Label {
        font { pixelSize: 12; weight: Font.Medium }
        color: NorviTheme.systemSettingsSecondaryText
    }

    component Field: TextField {
        id: field

        property alias symbol: icon.name

        implicitHeight: 34
        topPadding: 0
        bottomPadding: 0
        leftPadding: 34
        Layout.fillWidth: true
        Layout.topMargin: -8

        background: Rectangle {
            radius: 8
            color: Color.opacity("white", 0.06)
            border.color: field.activeFocus ? Color.opacity(NorviTheme.lime, 0.5) : Color.opacity("white", 0.15)
        }

        SymbolImage { id: icon; x: 10; height: field.height; color: NorviTheme.systemSettingsSecondaryText }
    }

    spacing: 12

    Caption {
        text: "Enter your email address to continue"
        font.weight: Font.Normal
        Layout.alignment: Qt.AlignHCenter
    }
    Caption { text: "Email" }
    Field {
        symbol: "envelope"
        placeholderText: "Enter your email address"
        focus: true
        onTextChanged: form.viewModel.email = text
    }
    Caption { text: "Verification Code" }
    Field {
        id: code
        symbol: "lock"
        placeholderText: "Enter code"
        rightPadding: 96
        onTextChanged: form.viewModel.verificationCode = text

        Rectangle { x: send.x - 7; y: 7; width: 1; height: 20; color: NorviTheme.separator }
        PlainButton {
            id: send
            x: code.width - width - 6
            y: 5
            width: 76
            height: 24
            text: form.viewModel.countdownSeconds > 0 ? form.viewModel.countdownSeconds + "s" : "Send Code"
            enabled: form.viewModel.canSendCode
            opacity: 1
            onClicked: {
                code.forceActiveFocus()
                form.viewModel.sendVerificationCode()
            }

            Label {
                anchors.centerIn: parent
                visible: !form.viewModel.isSendingCode
                text: send.text
                font { pixelSize: 11; weight: Font.Medium }
                color: send.enabled ? NorviTheme.lime : NorviTheme.gray
            }
            BusyIndicator { anchors.centerIn: parent; visible: form.viewModel.isSendingCode; size: 12 }
        }
    }
    Rectangle {
        visible: error.text !== ""
        implicitHeight: error.implicitHeight + 8
        radius: 6
        color: Color.opacity(NorviTheme.red, 0.1)
        border.color: Color.opacity(NorviTheme.red, 0.3)
        Layout.fillWidth: true

        SymbolImage { x: 8; y: 4; name: "exclamationmark.triangle.fill"; size: 11; color: NorviTheme.red }
        Label {
            id: error
            x: 27
            y: 4
            width: parent.width - 35
            text: form.viewModel.errorMessage
            font { pixelSize: 11; weight: Font.Medium }
            color: NorviTheme.red
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
        }
    }
    Button {
        text: form.viewModel.isLoading ? "Signing In..." : "Sign In"
        symbol: "arrow.right.circle.fill"
        isBusy: form.viewModel.isLoading
        enabled: !form.isBusy
        prominent: true
        font.pixelSize: 14
        verticalPadding: 8
        Layout.fillWidth: true
        Layout.topMargin: 2
        onClicked: form.viewModel.verifyAndLogin()
    }
    RowLayout {
        spacing: 10

        Divider {}
        Caption { text: "or"; font.pixelSize: 11 }
        Divider {}
    }
    Button {
        text: form.viewModel.isGoogleLoading ? "Connecting to Google..." : "Continue with Google"
        mark: GoogleLogoView { width: 14; height: 14 }
        isBusy: form.viewModel.isGoogleLoading
        enabled: !form.isBusy
        verticalPadding: 8
        Layout.fillWidth: true
        onClicked: form.viewModel.signInWithGoogle()
    }
    Row {
        spacing: 4
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 12

        Label { text: "By signing in, you agree to our"; font.pixelSize: 10; color: NorviTheme.systemSettingsSecondaryText }
        Label { text: "Terms of Service"; font.pixelSize: 10; color: NorviTheme.lime }
    }
}
