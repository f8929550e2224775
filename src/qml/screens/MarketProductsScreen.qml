import QtQuick
import Clinova

PlaceholderScreen {
    property var drug
    property var component
    pageTitle: "Market Products"
}
