import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.t("unitConverter.title", TranslationNotifier.lang)

}
