import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Clinical Flowcharts"

}
