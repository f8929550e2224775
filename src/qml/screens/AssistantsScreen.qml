import QtQuick
import Clinova

PlaceholderScreen {

    pageTitle: "Assistants"

}
