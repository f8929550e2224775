import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.t("ui.globalSearchPlaceholder", TranslationNotifier.lang)

}
