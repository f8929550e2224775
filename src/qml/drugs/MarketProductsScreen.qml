import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property var drug
    property var component
    pageTitle: Tr.tFallback("ui.marketProducts", "Piyasa İlaçları", Tr.lang)
}
