import QtQuick
import Norvi.Kit

// An emoji that rises from below `area`, drifts sideways and fades.
Label {
    id: particle

    required property int index
    required property size area
    readonly property var emojis: ["🎉", "✨", "🎊", "⭐️", "💫", "🌟"]
    readonly property real startX: between(100, Math.max(100, area.width - 100))
    readonly property real drift: between(-50, 50)
    readonly property real startY: area.height + 50
    readonly property real endY: between(-100, 100)
    property real progress

    function between(low: real, high: real): real {
        return low + Math.random() * (high - low)
    }

    x: startX + drift * progress - width / 2
    y: startY + (endY - startY) * progress - height / 2
    text: emojis[Math.floor(between(0, emojis.length))]
    font { family: "Noto Color Emoji"; pixelSize: between(20, 40) }
    opacity: 1 - progress

    Accessible.ignored: true

    SequentialAnimation on progress {
        PauseAnimation { duration: 50 * particle.index }
        NumberAnimation { to: 1; duration: particle.between(2000, 3000); easing.type: Easing.OutQuad }
    }
}
