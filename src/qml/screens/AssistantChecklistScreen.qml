import QtQuick
import Clinova

PlaceholderScreen {
    property string itemId
    pageTitle: "Checklist"
    detail: itemId
}
