import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The picker of the combined assessment: the combinable calculators, filtered by category chips,
// ticked in any order. `open()` starts from `initialSelection`; the dialog ends with `finished`,
// carrying the selected ids in the order they were ticked, or null when it was closed without
// starting.
//
//     CombinedSelectionDialog {
//         lang: TranslationNotifier.lang
//         onFinished: (ids) => { if (ids && ids.length) AppRouter.push("/combined-assessment", {calcIds: ids}) }
//     }
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: TranslationNotifier.lang
    property var initialSelection: []
    // The model behind the dialog, for views that look into it.
    readonly property CombinedSelectionModel selection: selectionModel

    property var _result: null

    signal finished(var selectedIds)

    function start() {
        _result = selectionModel.selectedIds
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(540, parent ? parent.width - 32 : 540)
    height: parent ? parent.height * 0.75 : 600
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        _result = null
        selectionModel.category = "all"
        selectionModel.initialSelection = initialSelection || []
    }
    onClosed: finished(_result)

    CombinedSelectionModel {
        id: selectionModel
        lang: dialog.lang
    }

    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.topMargin: 16
            Layout.rightMargin: 8
            Layout.bottomMargin: 12
            spacing: 8

            Icon {
                name: "playlist_add_check_rounded"
                size: 20
                color: Theme.primary
            }
            Label {
                objectName: "selectionTitle"
                Layout.fillWidth: true
                text: TranslationNotifier.t("ui.selectScores", dialog.lang)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
            ToolButton {
                objectName: "selectionClose"
                Accessible.name: TranslationNotifier.t("ui.cancel", dialog.lang)
                contentItem: Icon { name: "close"; size: 20; color: Theme.textPrimary }
                onClicked: dialog.close()
            }
        }

        Divider {}

        // Category chips
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 56

            ListView {
                id: chips
                objectName: "selectionCategories"
                anchors.fill: parent
                orientation: ListView.Horizontal
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                spacing: 6
                leftMargin: 16
                rightMargin: 40
                topMargin: 8
                bottomMargin: 8
                model: selectionModel.categoryChips
                currentIndex: selectionModel.categoryIndex
                function choose(category) { selectionModel.category = category }

                delegate: NovaChoiceChip {
                    id: chip
                    required property var modelData
                    objectName: "category_" + modelData.id
                    height: ListView.view.height - 16
                    label: modelData.label
                    selected: chip.ListView.isCurrentItem
                    onSelectRequested: chip.ListView.view.choose(chip.modelData.id)
                }
            }

            // The fade and arrow at the right end; touches pass through to the chips.
            Row {
                anchors.right: parent.right
                height: parent.height
                enabled: false

                Rectangle {
                    width: 32
                    height: parent.height
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0) }
                        GradientStop { position: 1; color: Theme.surface }
                    }
                }
                Rectangle {
                    width: 24
                    height: parent.height
                    color: Theme.surface
                    Icon {
                        anchors.centerIn: parent
                        name: "chevron_right"
                        size: 18
                        color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.46)
                    }
                }
            }
        }

        Divider {}

        // Calculators
        ListView {
            id: list
            objectName: "selectionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: selectionModel
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: rowItem

                required property string calcId
                required property string title
                required property string description
                required property string iconName
                required property color iconColor
                required property bool selected

                objectName: "calc_" + calcId
                width: ListView.view.width
                leftPadding: 16
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6
                onClicked: ListView.view.model.setSelected(calcId, !selected)

                contentItem: RowLayout {
                    spacing: 16

                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        radius: 6
                        color: Qt.rgba(rowItem.iconColor.r, rowItem.iconColor.g, rowItem.iconColor.b, 0.12)
                        Icon {
                            anchors.centerIn: parent
                            name: rowItem.iconName
                            size: 17
                            color: rowItem.iconColor
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Label {
                            Layout.fillWidth: true
                            text: rowItem.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: rowItem.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: Theme.bodySmallSize
                            color: Theme.textSecondary
                        }
                    }
                    CheckBox {
                        objectName: "check_" + rowItem.calcId
                        checked: rowItem.selected
                        onToggled: rowItem.ListView.view.model.setSelected(rowItem.calcId, checked)
                    }
                }
            }
        }

        Divider {}

        // Footer
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12

            Label {
                objectName: "selectionCount"
                text: selectionModel.selectedCountText
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmallSize
                color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.6)
            }
            Item { Layout.fillWidth: true }
            FilledIconButton {
                objectName: "selectionStart"
                iconName: "check"
                iconSize: 16
                text: TranslationNotifier.t("ui.startAssessment", dialog.lang)
                enabled: selectionModel.selectedCount > 0
                onClicked: dialog.start()
            }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.divider
    }
}
