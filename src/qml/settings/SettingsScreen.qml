import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: Tr.t("ui.settings", Tr.lang)

}
