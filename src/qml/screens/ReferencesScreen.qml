import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "References"

}
