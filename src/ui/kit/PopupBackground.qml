import QtQuick
import Norvi.Kit

Rectangle {
    id: ground

    radius: 9
    color: NorviTheme.material
    border.color: Qt.tint(color, NorviTheme.separator)

    Shadow { radius: ground.radius; blur: 12; offsetY: 4; color: Color.opacity("black", 0.4) }
}
