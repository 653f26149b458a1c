import QtQuick
import Norvi.Kit

// All text goes through here: a bare Text would read markup and fetch its images.
Text {
    textFormat: Text.PlainText
    color: NorviTheme.systemSettingsPrimaryText
    font.pixelSize: 13

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
