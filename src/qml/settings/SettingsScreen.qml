import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.t("ui.settings", TranslationNotifier.lang)

}
