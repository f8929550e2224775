import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Pediatric Dose Calculator"

}
