import QtQuick
import Clinova
import Clinova.Core

// What the references list shows when no entry matches.
Column {
    id: empty

    property string lang: TranslationNotifier.lang

    topPadding: 48
    bottomPadding: 64
    spacing: 0

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "search_off_rounded"
        size: 42
        color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.5)
    }
    Item { width: 1; height: 12 }
    Text {
        objectName: "noReferencesTitle"
        x: 24
        width: empty.width - 48
        text: TranslationNotifier.t("ui.noReferences", empty.lang)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        font.weight: Font.ExtraBold
        color: Theme.textPrimary
    }
    Item { width: 1; height: 6 }
    Text {
        x: 24
        width: empty.width - 48
        text: TranslationNotifier.t("ui.noReferencesSub", empty.lang)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }
}
