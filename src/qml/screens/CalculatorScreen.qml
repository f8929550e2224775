import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    property bool showLinkedSummary: false
    pageTitle: "Calculator"
    detail: itemId
}
