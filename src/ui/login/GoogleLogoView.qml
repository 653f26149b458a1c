import QtQuick

Canvas {
    onPaint: {
        const pen = getContext("2d")
        const radius = Math.min(width, height) / 2
        const stroke = 0.42 * radius
        const colors = ["#4285F4", "#34A853", "#FBBC05", "#EA4335"]
        pen.reset()
        pen.lineWidth = stroke
        for (let quarter = 0; quarter < colors.length; ++quarter) {
            pen.beginPath()
            pen.strokeStyle = colors[quarter]
            pen.arc(width / 2, height / 2, radius - stroke / 2, (quarter - 0.5) * Math.PI / 2,
                    (quarter + 0.5) * Math.PI / 2, false)
            pen.stroke()
        }
        pen.beginPath()
        pen.strokeStyle = colors[0]
        pen.moveTo(width / 2, height / 2)
        pen.lineTo(width - stroke / 4, height / 2)
        pen.stroke()
    }
}
