import QtQuick

// Plain text that wraps only between words: when its widest word does not fit the width at
// `maxPixelSize`, the font shrinks until it does (down to `minPixelSize`). Only a word too wide
// even then is broken.
Text {
    id: fit

    property real maxPixelSize: 14
    property real minPixelSize: 9

    // The widest word of the text at `maxPixelSize`.
    readonly property real widestWord: {
        let widest = 0
        for (const word of text.split(/\s+/))
            widest = Math.max(widest, metrics.advanceWidth(word))
        return widest
    }
    // The whole text on one line at `maxPixelSize`: a width to ask for without a binding loop.
    readonly property real naturalWidth: Math.ceil(metrics.advanceWidth(text)) + 1
    readonly property real fittedPixelSize: width > 0 && widestWord > width - 1
        ? Math.max(minPixelSize, Math.floor(maxPixelSize * (width - 1) / widestWord * 4) / 4)
        : maxPixelSize

    textFormat: Text.PlainText
    font.pixelSize: fittedPixelSize
    wrapMode: widestWord * fittedPixelSize / maxPixelSize > width + 0.5 ? Text.Wrap : Text.WordWrap

    FontMetrics {
        id: metrics
        font.family: fit.font.family
        font.weight: fit.font.weight
        font.italic: fit.font.italic
        font.letterSpacing: fit.font.letterSpacing
        font.pixelSize: fit.maxPixelSize
    }
}
