import QtQuick
import Clinova
import Clinova.Core

PlaceholderScreen {

    pageTitle: Tr.calcTitle("ped_dose", Tr.lang)

}
