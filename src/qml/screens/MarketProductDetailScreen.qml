import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    pageTitle: "Market Product"
    detail: itemId
}
