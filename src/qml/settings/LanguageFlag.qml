import QtQuick

// The flag of a language's country, drawn: Turkey ("tr"), the United Kingdom ("en"), Germany
// ("de"). Flag emoji need a colour emoji font, which a desktop may lack.
Canvas {
    id: flag

    property string code

    implicitWidth: 28
    implicitHeight: 19
    onCodeChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    function star(ctx, cx, cy, outer, inner, rotation) {
        ctx.beginPath()
        for (let i = 0; i < 10; ++i) {
            const r = i % 2 === 0 ? outer : inner
            const a = rotation + i * Math.PI / 5
            ctx.lineTo(cx + r * Math.cos(a), cy + r * Math.sin(a))
        }
        ctx.closePath()
        ctx.fill()
    }

    function paintTurkey(ctx, w, h) {
        ctx.fillStyle = "#E30A17"
        ctx.fillRect(0, 0, w, h)
        const g = h
        const cx = 0.5 * g
        ctx.fillStyle = "white"
        ctx.beginPath(); ctx.arc(cx, h / 2, 0.25 * g, 0, 2 * Math.PI); ctx.fill()
        ctx.fillStyle = "#E30A17"
        ctx.beginPath(); ctx.arc(cx + 0.0625 * g, h / 2, 0.2 * g, 0, 2 * Math.PI); ctx.fill()
        ctx.fillStyle = "white"
        star(ctx, 0.82 * g, h / 2, 0.125 * g, 0.05 * g, Math.PI)
    }

    function paintKingdom(ctx, w, h) {
        ctx.save()
        ctx.scale(w / 60, h / 30)
        ctx.fillStyle = "#012169"
        ctx.fillRect(0, 0, 60, 30)
        ctx.lineCap = "butt"
        ctx.strokeStyle = "white"
        ctx.lineWidth = 6
        ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(60, 30); ctx.moveTo(60, 0); ctx.lineTo(0, 30); ctx.stroke()
        ctx.strokeStyle = "#C8102E"
        ctx.lineWidth = 2
        ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(60, 30); ctx.moveTo(60, 0); ctx.lineTo(0, 30); ctx.stroke()
        ctx.fillStyle = "white"
        ctx.fillRect(25, 0, 10, 30)
        ctx.fillRect(0, 10, 60, 10)
        ctx.fillStyle = "#C8102E"
        ctx.fillRect(27, 0, 6, 30)
        ctx.fillRect(0, 12, 60, 6)
        ctx.restore()
    }

    function paintGermany(ctx, w, h) {
        const colors = ["#000000", "#DD0000", "#FFCE00"]
        for (let i = 0; i < 3; ++i) {
            ctx.fillStyle = colors[i]
            ctx.fillRect(0, i * h / 3, w, h / 3 + 0.5)
        }
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.save()
        ctx.beginPath()
        ctx.roundedRect(0, 0, width, height, 3, 3)
        ctx.clip()
        if (code === "tr")
            paintTurkey(ctx, width, height)
        else if (code === "en")
            paintKingdom(ctx, width, height)
        else if (code === "de")
            paintGermany(ctx, width, height)
        ctx.restore()
    }
}
