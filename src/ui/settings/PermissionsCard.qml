import QtQuick
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property PermissionsViewModel permissions
    readonly property bool isWindowActive: Window.active

    component PermissionRow: PreferenceRow {
        id: row

        required property bool isGranted

        signal clicked

        captionSize: 10

        ChipButton {
            text: row.isGranted ? "Granted" : "Grant"
            radius: 8
            chip { size: 13; horizontalPadding: 14; verticalPadding: 8 }
            chip.tint: row.isGranted ? NorviTheme.green : Color.opacity("white", 0.9)
            chip.color: row.isGranted ? Color.opacity(NorviTheme.green, 0.2) : Color.opacity("white", 0.1)
            chip.border.color: row.isGranted ? Color.opacity(NorviTheme.green, 0.3) : Color.opacity("white", 0.2)
            Accessible.name: row.title + ": " + text
            onClicked: row.clicked()
        }
    }

    title: "System Permissions"
    icon: "shield.fill"
    onIsWindowActiveChanged: {
        if (isWindowActive)
            permissions.checkPermissions()
    }

    PermissionRow {
        title: "Accessibility Permission"
        caption: "Restart app after granting permission"
        isGranted: card.permissions.accessibilityEnabled
        onClicked: card.permissions.openPermissionGuide("accessibility")
    }
    Divider { color: Color.opacity("white", 0.2) }
    PermissionRow {
        title: "Microphone Permission"
        isGranted: card.permissions.microphoneEnabled
        onClicked: card.permissions.openPermissionGuide("microphone")
    }
    Divider { color: Color.opacity("white", 0.2) }
}
