import QtQuick
import Clinova

// The veil behind a modal popup, in the theme's dim colour: it darkens the page in both themes
// (the style's own dim lightens a dark page). A popup takes it as `Overlay.modal: ModalDim {}`.
Rectangle {
    objectName: "modalDim"
    color: Theme.modalDim
    Behavior on opacity { NumberAnimation { duration: 150 } }
}
