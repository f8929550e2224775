import QtQuick
import Clinova

// The head of the market products list: the subtitle and the number of products listed.
Column {
    property string subtitle
    property string countText

    // A fixed height, so that the list places its first row under it from the start.
    height: 56
    topPadding: 12
    bottomPadding: 8
    leftPadding: 16

    Text {
        text: parent.subtitle
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.textSecondary
    }
    Text {
        objectName: "marketCount"
        text: parent.countText
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
}
