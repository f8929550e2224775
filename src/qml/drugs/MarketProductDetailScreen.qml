import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: Tr.tFallback("ui.marketProducts", "Piyasa İlaçları", Tr.lang)
    detail: itemId
}
