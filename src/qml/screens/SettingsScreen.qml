import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Settings"

}
