import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    pageTitle: "Flowchart"
    detail: itemId
}
