import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    pageTitle: "Drug"
    detail: itemId
}
