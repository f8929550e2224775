import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {
    property string itemId
    pageTitle: TranslationNotifier.t("ui.drugs", TranslationNotifier.lang)
    detail: itemId
}
