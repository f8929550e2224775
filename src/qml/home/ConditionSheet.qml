pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The content of a condition's sheet: the header (with a close button in the dialog), the related
// flowcharts (absent when the condition has none), the condition's calculators with a tick each,
// and the bottom bar whose button starts the combined assessment with the ticked calculators.
// The texts are in `lang`, the language when the sheet opened.
//
// In the dialog the column takes only the height it needs and the list at most 400 px; in the
// bottom sheet the list fills the height left (`fillHeight`).
Item {
    id: sheet

    property string conditionId
    property string lang: "tr"
    property bool asDialog: true
    // The list may scroll by itself (the bottom sheet drags it while it is not fully open).
    property bool listInteractive: true
    readonly property ConditionSheetModel model: sheetModel
    readonly property ListView calculatorList: list
    readonly property real listOvershoot: list.verticalOvershoot

    signal closeRequested()
    signal flowchartChosen(string flowchartId)
    signal evaluateRequested(var extra)
    signal listReleased()
    // The bottom sheet is dragged by `dy` pixels since the drag began (down is positive).
    signal sheetDragStarted()
    signal sheetDragMoved(real dy)
    signal sheetDragEnded()

    readonly property real fixedHeight: headerArea.height + 1 + flowchartSection.height + calculatorsLabel.height
                                        + bottomBar.height
    implicitWidth: 480
    implicitHeight: fixedHeight + Math.min(list.contentHeight + list.topMargin + list.bottomMargin, 400)

    // While the list cannot scroll by itself, a drag anywhere moves the sheet; otherwise only a
    // drag on the handle and header does.
    DragHandler {
        objectName: "sheetDrag"
        enabled: !sheet.asDialog && !sheet.listInteractive
        target: null
        xAxis.enabled: false
        onActiveChanged: active ? sheet.sheetDragStarted() : sheet.sheetDragEnded()
        onTranslationChanged: if (active) sheet.sheetDragMoved(translation.y)
    }

    ConditionSheetModel {
        id: sheetModel
        lang: sheet.lang
        conditionId: sheet.conditionId
    }

    Column {
        id: column
        width: parent.width
        height: parent.height

        // Drag handle (bottom sheet) and header.
        Item {
            id: headerArea
            width: parent.width
            height: (sheet.asDialog ? 0 : 12) + headerRow.height + 16 + 12

            DragHandler {
                objectName: "sheetHeaderDrag"
                enabled: !sheet.asDialog && sheet.listInteractive
                target: null
                xAxis.enabled: false
                onActiveChanged: active ? sheet.sheetDragStarted() : sheet.sheetDragEnded()
                onTranslationChanged: if (active) sheet.sheetDragMoved(translation.y)
            }

            Rectangle {
                objectName: "dragHandle"
                visible: !sheet.asDialog
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 4
                radius: 2
                color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.2)
            }

            Row {
                id: headerRow
                x: 16
                y: (sheet.asDialog ? 0 : 12) + 16
                width: parent.width - 32
                spacing: 10

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: sheetModel.icon
                    size: 22
                    color: sheetModel.accentColor
                }
                Text {
                    objectName: "sheetTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: headerRow.width - 22 - 10 - (closeButton.visible ? closeButton.width + 10 : 0)
                    text: sheetModel.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                ToolButton {
                    id: closeButton
                    objectName: "sheetClose"
                    visible: sheet.asDialog
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 34
                    implicitHeight: 34
                    Accessible.name: TranslationNotifier.t("ui.cancel", sheet.lang)
                    contentItem: Icon { name: "close"; size: 20; color: Theme.textPrimary }
                    onClicked: sheet.closeRequested()
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Theme.divider }

        // Related flowcharts: the rows of those the catalogue holds, or the hint that no content
        // was downloaded yet.
        Column {
            id: flowchartSection
            objectName: "flowchartSection"
            width: parent.width
            visible: sheetModel.showsFlowcharts
            height: visible ? implicitHeight : 0

            SectionLabel { text: TranslationNotifier.t("ui.relatedFlowcharts", sheet.lang) }

            Row {
                objectName: "flowchartsHint"
                visible: sheetModel.flowchartsHint.length > 0
                x: 16
                width: parent.width - 32
                height: visible ? Math.max(40, hintText.implicitHeight + 12) : 0
                spacing: 14
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "cloud_off"
                    size: 18
                    color: Theme.textSecondary
                }
                Text {
                    id: hintText
                    objectName: "flowchartsHintText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 18 - 14
                    text: sheetModel.flowchartsHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }

            Repeater {
                model: sheetModel.flowcharts
                delegate: ItemDelegate {
                    id: flowchartRow
                    required property var modelData
                    objectName: "flowchartRow_" + modelData.id
                    width: flowchartSection.width
                    height: 40
                    leftPadding: 16
                    rightPadding: 16
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Link
                    Accessible.name: modelData.title
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: sheet.flowchartChosen(modelData.id)
                    FocusRing { target: flowchartRow; gap: -4; cornerRadius: 6 }
                    contentItem: Row {
                        spacing: 14
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "account_tree_outlined"
                            size: 18
                            color: sheetModel.accentColor
                        }
                        Text {
                            objectName: "flowchartTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: flowchartRow.availableWidth - 18 - 16 - 28
                            text: flowchartRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                            size: 16
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            Rectangle { width: parent.width; height: 1; color: Theme.divider }
        }

        SectionLabel {
            id: calculatorsLabel
            text: TranslationNotifier.t("ui.calculators", sheet.lang)
        }

        ListView {
            id: list
            objectName: "sheetCalculatorList"
            width: parent.width
            height: Math.max(0, sheet.height - sheet.fixedHeight)
            topMargin: 8
            bottomMargin: 8
            clip: true
            interactive: sheet.listInteractive
            boundsBehavior: sheet.asDialog ? Flickable.StopAtBounds : Flickable.DragOverBounds
            model: sheetModel
            ScrollBar.vertical: ScrollBar {}
            onDraggingChanged: if (!dragging) sheet.listReleased()

            delegate: ItemDelegate {
                id: calcRow
                required property string calcId
                required property string title
                required property string description
                required property string iconName
                required property color iconColor
                required property bool selected

                objectName: "sheetCalc_" + calcId
                width: ListView.view.width
                leftPadding: 16
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                Accessible.role: Accessible.CheckBox
                Accessible.checked: selected
                Accessible.name: title
                implicitHeight: Math.max(40, texts.implicitHeight) + topPadding + bottomPadding
                onClicked: sheetModel.setSelected(calcId, !selected)

                // The row's parts (children rather than the deferred content item, so they can be
                // named).
                Item {
                    x: calcRow.leftPadding
                    y: calcRow.topPadding
                    width: calcRow.availableWidth
                    height: calcRow.availableHeight
                    Rectangle {
                        id: iconTile
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        radius: 6
                        color: Qt.rgba(calcRow.iconColor.r, calcRow.iconColor.g, calcRow.iconColor.b, 0.12)
                        Icon {
                            anchors.centerIn: parent
                            name: calcRow.iconName
                            size: 17
                            color: calcRow.iconColor
                        }
                    }
                    Column {
                        id: texts
                        anchors.verticalCenter: parent.verticalCenter
                        x: iconTile.width + 16
                        width: Math.max(0, parent.width - x - tick.width - 4)
                        spacing: 1
                        Text {
                            width: parent.width
                            text: calcRow.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            text: calcRow.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: Theme.bodySmallSize
                            color: Theme.textSecondary
                        }
                    }
                    CheckBox {
                        id: tick
                        objectName: "sheetTick_" + calcRow.calcId
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: calcRow.selected
                        Accessible.name: calcRow.title
                        onToggled: sheetModel.setSelected(calcRow.calcId, checked)
                    }
                }
            }
        }

        // Bottom bar.
        Rectangle {
            id: bottomBar
            width: parent.width
            height: evaluateButton.implicitHeight + 32
            color: Theme.surface
            radius: sheet.asDialog ? 16 : 0

            // Square top corners; only the dialog's bottom corners are rounded.
            Rectangle {
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.divider
            }

            FilledIconButton {
                id: evaluateButton
                objectName: "sheetEvaluate"
                x: 16
                y: 16
                width: parent.width - 32
                iconName: "calculate_outlined"
                text: sheetModel.evaluateText
                enabled: sheetModel.selectedCount > 0
                onClicked: {
                    const extra = sheetModel.evaluationExtra()
                    if (extra.calcIds !== undefined)
                        sheet.evaluateRequested(extra)
                }
            }
        }
    }

    component SectionLabel: Text {
        x: 16
        width: parent ? parent.width - 32 : 0
        topPadding: 12
        bottomPadding: 4
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 0.5
        color: Theme.primary
    }
}
