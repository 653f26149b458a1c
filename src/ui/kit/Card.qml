import QtQuick
import Norvi.Kit

// The ground of sections and settings cards.
Rectangle {
    id: card

    property alias borderFrom: outline.from
    property alias borderTo: outline.to

    radius: 14
    color: Qt.tint(NorviTheme.material, NorviTheme.systemSettingsCardBackground)

    Shadow { radius: card.radius; offsetY: 3 }

    GradientBorder {
        id: outline
        anchors.fill: parent
        radius: card.radius
        lineWidth: 0.8
        from: Color.opacity("white", 0.18)
        to: Color.opacity("white", 0.06)
    }
}
