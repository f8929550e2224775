import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property var context: null
    pageTitle: Tr.t("ai.chat.title", Tr.lang)
}
