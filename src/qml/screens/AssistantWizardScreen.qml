import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    pageTitle: "Wizard"
    detail: itemId
}
