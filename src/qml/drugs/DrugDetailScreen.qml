import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: Tr.t("ui.drugs", Tr.lang)
    detail: itemId
}
