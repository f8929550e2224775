import QtQuick
import Clinova
import Clinova.Core

// The end of the references list: the empty state when nothing matches, then the site footer.
Column {
    id: footer

    property string lang: TranslationNotifier.lang
    property bool empty: false
    readonly property real inset: ChromeLayout.sideInset(width)

    NoReferences {
        x: footer.inset
        width: footer.width - 2 * footer.inset
        visible: footer.empty
        lang: footer.lang
    }
    SiteFooter {
        width: footer.width
        lang: footer.lang
    }
}
