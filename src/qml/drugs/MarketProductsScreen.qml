import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property var drug
    property var component
    pageTitle: TranslationNotifier.tFallback("ui.marketProducts", "Piyasa İlaçları", TranslationNotifier.lang)
}
