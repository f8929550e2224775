pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The unit converter: a category bar, the analyte card that opens the picker, the value with its
// unit, and the value in every other unit of the analyte, each with a copy button. Nothing is
// stored; the page starts with "all", glucose in mg/dL and an empty field.
PageScaffold {
    id: page

    title: TranslationNotifier.t("unitConverter.title", lang)

    UnitConverterScreenModel {
        id: unitConverter
        lang: page.lang
    }

    SubstancePickerSheet {
        id: picker
        converter: unitConverter
        sheetWidth: page.width
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ChipScrollRow {
            id: categoryBar
            objectName: "unitConverterCategoryBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            leftPadding: 12
            rightPadding: 12
            topPadding: 7
            bottomPadding: 7
            model: unitConverter.categories
            delegate: ConverterCategoryChip {
                required property var modelData
                objectName: "unitConverterCategory_" + modelData.id
                label: modelData.label
                iconName: modelData.icon
                selected: modelData.selected
                onClicked: unitConverter.selectCategory(modelData.id)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.divider
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                y: 16
                width: Math.min(scroller.width - 32, 900)
                x: (scroller.width - width) / 2
                spacing: 16

                SubstanceCard {
                    objectName: "unitConverterSubstanceCard"
                    width: parent.width
                    name: unitConverter.substanceName
                    units: unitConverter.substanceUnits
                    onClicked: picker.open()
                }

                // The value with its unit, and the value's error under them.
                Column {
                    width: parent.width
                    spacing: 4

                    RowLayout {
                        width: parent.width
                        spacing: 12

                        PlainTextField {
                            id: valueField
                            objectName: "unitConverterValueField"
                            Layout.fillWidth: true
                            placeholder: TranslationNotifier.t("unitConverter.enterValue", page.lang)
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            font.pixelSize: 20
                            placeholderTextColor: Theme.textSecondary
                            rightPadding: clearButton.visible ? clearButton.width + 8 : 12
                            refused: unitConverter.valueError !== ""
                            onTextChanged: unitConverter.valueText = text

                            // A value written anew by the model (in a new language) shows at once.
                            Connections {
                                target: unitConverter
                                function onChanged() {
                                    if (valueField.text !== unitConverter.valueText)
                                        valueField.text = unitConverter.valueText
                                }
                            }

                            ToolButton {
                                id: clearButton
                                objectName: "unitConverterClearButton"
                                visible: valueField.text.length > 0
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 36
                                height: 36
                                Accessible.name: "clear"
                                contentItem: Icon {
                                    name: "close"
                                    size: 18
                                    color: Theme.textSecondary
                                }
                                onClicked: valueField.clear()
                            }
                        }

                        NovaDropdown {
                            id: unitBox
                            objectName: "unitConverterUnitField"
                            optionNamePrefix: "unitConverterUnit_"
                            Layout.preferredWidth: Math.max(150, Math.min(240, implicitContentWidth + 60))
                            model: unitConverter.unitLabels
                            chosenIndex: unitConverter.unitIndex
                            entryLines: 1
                            onChosen: (index) => unitConverter.selectUnit(index)
                        }
                    }

                    Text {
                        objectName: "unitConverterValueError"
                        visible: unitConverter.valueError !== ""
                        width: parent.width
                        text: unitConverter.valueError
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: Theme.bodySmallSize
                        color: Theme.error
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: 12
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }
                    Text {
                        text: TranslationNotifier.t("unitConverter.results", page.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.textSecondary
                    }
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }
                }

                Column {
                    objectName: "unitConverterEmptyState"
                    visible: !unitConverter.hasResults
                    width: parent.width
                    spacing: 12
                    topPadding: 16
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72
                        height: 72
                        radius: 36
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                        Icon {
                            anchors.centerIn: parent
                            name: "swap_horiz"
                            size: 36
                            color: Theme.primary
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: TranslationNotifier.t("unitConverter.tapHint", page.lang)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: Theme.textSecondary
                    }
                }

                Column {
                    objectName: "unitConverterResults"
                    visible: unitConverter.hasResults
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: unitConverter.results
                        delegate: ConversionResultTile {
                            required property var modelData
                            required property int index
                            objectName: "unitConverterResult_" + modelData.unitId
                            width: parent ? parent.width : 0
                            converter: unitConverter
                            resultIndex: index
                            unitLabel: modelData.unitLabel
                            value: modelData.value
                            lang: page.lang
                        }
                    }
                }
            }
        }
    }
}
