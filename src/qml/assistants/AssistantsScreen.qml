import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: Tr.tFallback("ui.assistants", "Asistanlar", Tr.lang)

}
