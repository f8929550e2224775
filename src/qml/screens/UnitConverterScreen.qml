import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Unit Converter"

}
