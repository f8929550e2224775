import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: TranslationNotifier.tFallback("ui.marketProducts", "Piyasa İlaçları", TranslationNotifier.lang)
    detail: itemId
}
