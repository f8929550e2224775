import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.t("ui.references", TranslationNotifier.lang)

}
