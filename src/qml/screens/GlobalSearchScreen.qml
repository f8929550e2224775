import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Search"

}
