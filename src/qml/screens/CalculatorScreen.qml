import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    property bool showLinkedSummary: false
    pageTitle: Tr.t("ui.calculators", Tr.lang)
    detail: itemId
}
