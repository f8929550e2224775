import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: Tr.t("assistantUi.checklistBadge", Tr.lang)
    detail: itemId
}
