import QtQuick
import Clinova
import Clinova.Core

// The catalogue's empty-state text of the home page.
Item {
    id: content

    required property HomeRow row

    height: 48 + noResultsText.implicitHeight + 32

    Text {
        id: noResultsText
        objectName: "noResultsText"
        y: 48
        width: content.width
        horizontalAlignment: Text.AlignHCenter
        text: TranslationNotifier.t("ui.noResults", content.row.lang)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodyMediumSize
        color: Theme.textSecondary
    }
}
