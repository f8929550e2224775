import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: Tr.t("unitConverter.title", Tr.lang)

}
