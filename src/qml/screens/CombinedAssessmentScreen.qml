import QtQuick
import Clinova

PlaceholderScreen {
    property var calcIds: []
    property var conditionId
    pageTitle: "Combined Assessment"
    detail: calcIds.join(", ")
}
