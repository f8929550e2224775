import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property var context: null
    pageTitle: TranslationNotifier.t("ai.chat.title", TranslationNotifier.lang)
}
