import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.calcTitle("ped_dose", TranslationNotifier.lang)

}
