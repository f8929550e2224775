import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.t("ui.flowcharts", TranslationNotifier.lang)

}
