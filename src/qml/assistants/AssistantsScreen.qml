import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: TranslationNotifier.tFallback("ui.assistants", "Asistanlar", TranslationNotifier.lang)

}
