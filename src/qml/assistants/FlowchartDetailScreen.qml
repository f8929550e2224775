import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: Tr.t("ui.flowcharts", Tr.lang)
    detail: itemId
}
