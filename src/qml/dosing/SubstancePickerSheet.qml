pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The analyte picker of the unit converter: a modal sheet from the bottom, at most 60 % of the
// window high, listing the analytes of the current category; the selected one is bold, in the
// accent colour and checked. A tap selects an analyte and closes the sheet.
Drawer {
    id: sheet
    Overlay.modal: ModalDim {}

    required property UnitConverterScreenModel converter
    property real sheetWidth: Overlay.overlay ? Overlay.overlay.width : 400
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 600
    // The list as it was when the sheet opened.
    property var entries: []

    objectName: "substancePickerSheet"
    edge: Qt.BottomEdge
    width: sheetWidth
    // The list stands in a centred column of at most 640 px.
    readonly property real columnWidth: Math.min(width - 16, 640)
    readonly property real columnX: (width - columnWidth) / 2
    height: Math.min(list.contentHeight + 72, windowHeight * 0.6)

    onAboutToShow: entries = converter.substances

    background: Rectangle {
        color: Theme.surface
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.surface
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 40
        height: 4
        radius: 2
        color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.4)
    }

    Text {
        x: sheet.columnX + 16
        y: 26
        text: TranslationNotifier.t("unitConverter.selectSubstance", sheet.converter.lang)
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: Theme.textPrimary
    }

    ListView {
        id: list
        objectName: "substancePickerList"
        x: sheet.columnX
        y: 60
        width: sheet.columnWidth
        height: parent.height - 68
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sheet.entries
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "substance_" + modelData.id
            width: list.width
            onClicked: {
                sheet.close()
                sheet.converter.selectSubstance(index)
            }
            contentItem: Item {
                implicitHeight: children[0].implicitHeight
                Column {
                    width: parent.width - 32
                    spacing: 2
                    Text {
                        width: parent.width
                        text: entry.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        font.weight: entry.modelData.selected ? Font.Bold : Font.Normal
                        color: entry.modelData.selected ? Theme.primary : Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        text: entry.modelData.units
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
                Icon {
                    visible: entry.modelData.selected
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 20
                    color: Theme.primary
                }
            }
        }
    }
}
