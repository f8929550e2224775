import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Drug Reference"

}
