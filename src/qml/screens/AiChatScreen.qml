import QtQuick
import Clinova

PlaceholderScreen {
    property var context: null
    pageTitle: "AI Assistant"
}
