import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property var calcIds: []
    property var conditionId
    pageTitle: Tr.t("ui.combinedScore", Tr.lang)
    detail: calcIds.join(", ")
}
