pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Clinova
import Clinova.Core

// The clinical-tag filter of the drug list: a row with the open/close chip (with the number of
// selected tags), a removable chip per selected tag and the clear button; when open, a box with
// the tag groups. It owns no filter state: `model` (the drug list) holds and changes the tags.
Item {
    id: panel

    required property DrugListModel model
    property string lang: TranslationNotifier.lang
    readonly property bool expanded: model.panelOpen
    readonly property int selectedCount: model.selectedTags.length
    // The height of the open group box with its margins.
    readonly property real openHeight: Math.min(340, groupsColumn.implicitHeight + 16) + 8

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: chipRow.height + box.height

    // Wraps onto further lines on narrow windows, so that no chip and no clear button is cut off.
    Item {
        id: chipRow
        objectName: "filterChipRow"
        width: panel.width
        height: Math.max(40, chips.height)

        Flow {
            id: chips
            x: 16
            width: parent.width - 32
            topPadding: 3
            bottomPadding: 3
            spacing: 8

            AbstractButton {
                id: toggleChip
                objectName: "filterToggleChip"
                readonly property bool filled: panel.selectedCount > 0
                readonly property color ink: filled ? Theme.primaryForeground : Theme.textPrimary
                implicitHeight: 34
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                leftPadding: 12
                rightPadding: 12
                topPadding: 0
                bottomPadding: 0
                hoverEnabled: true
                Accessible.name: TranslationNotifier.t("ui.filterDrugs", panel.lang)
                onClicked: panel.model.togglePanel()

                background: Rectangle {
                    radius: height / 2
                    color: toggleChip.filled ? Theme.primary
                                             : (panel.expanded ? panel.tint(Theme.primary, 0.12) : Theme.surface)
                    border.width: 1.5
                    border.color: toggleChip.filled || panel.expanded ? Theme.primary : Theme.divider
                    Behavior on color { ColorAnimation { duration: 180 } }
                    Behavior on border.color { ColorAnimation { duration: 180 } }
                }
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "tune"
                        size: 18
                        color: toggleChip.ink
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslationNotifier.t("ui.filterDrugs", panel.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: toggleChip.ink
                    }
                    Rectangle {
                        objectName: "filterCountBadge"
                        visible: panel.selectedCount > 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(20, panel.model.selectedCountText.length * 7 + 10)
                        height: 18
                        radius: 9
                        color: Qt.rgba(1, 1, 1, 0.28)
                        Text {
                            objectName: "filterCountText"
                            anchors.centerIn: parent
                            text: panel.model.selectedCountText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: toggleChip.ink
                        }
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: panel.expanded ? "expand_less" : "expand_more"
                        size: 18
                        color: toggleChip.ink
                    }
                }
            }

            Repeater {
                model: panel.model.activeTagChips
                delegate: Rectangle {
                    id: activeChip
                    required property var modelData
                    objectName: "activeFilter_" + modelData.tag
                    height: 34
                    width: activeRow.implicitWidth + 20
                    radius: 17
                    color: panel.tint(Theme.primary, 0.10)
                    border.width: 1
                    border.color: panel.tint(Theme.primary, 0.4)
                    Row {
                        id: activeRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            objectName: "activeFilterLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: activeChip.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.primary
                        }
                        AbstractButton {
                            objectName: "activeFilterRemove"
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: 18
                            implicitHeight: 18
                            Accessible.name: TranslationNotifier.t("ui.clearFilters", panel.lang)
                            onClicked: panel.model.toggleTag(activeChip.modelData.tag)
                            contentItem: Icon { name: "close"; size: 14; color: Theme.primary }
                            background: null
                        }
                    }
                }
            }

            PlainTextButton {
                objectName: "clearFiltersButton"
                visible: panel.selectedCount > 0
                height: 34
                flat: true
                text: TranslationNotifier.t("ui.clearFilters", panel.lang)
                Material.foreground: Theme.error
                onClicked: panel.model.clearTags()
            }
        }
    }

    Item {
        id: box
        objectName: "filterGroupBox"
        y: chipRow.height
        width: panel.width
        height: panel.expanded ? panel.openHeight : 0
        clip: true
        visible: height > 0
        Behavior on height { NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }

        Rectangle {
            x: 12
            y: 6
            width: parent.width - 24
            height: Math.min(340, groupsColumn.implicitHeight + 16)
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.divider

            Flickable {
                anchors.fill: parent
                anchors.margins: 8
                contentHeight: groupsColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

                Column {
                    id: groupsColumn
                    width: parent.width - 14
                    spacing: 12

                    Repeater {
                        model: panel.model.filterGroups
                        delegate: Column {
                            id: group
                            required property var modelData
                            objectName: "filterGroup_" + modelData.key
                            width: groupsColumn.width
                            spacing: 6

                            Text {
                                text: group.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.6
                                color: Theme.textSecondary
                            }
                            Flow {
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: group.modelData.tags
                                    delegate: AbstractButton {
                                        id: tagChip
                                        required property var modelData
                                        objectName: "filterTag_" + modelData.tag
                                        readonly property bool selected: panel.model.selectedTags.indexOf(modelData.tag) >= 0
                                        implicitHeight: 30
                                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                                        leftPadding: 12
                                        rightPadding: 12
                                        topPadding: 0
                                        bottomPadding: 0
                                        hoverEnabled: true
                                        Accessible.name: modelData.label
                                        Accessible.selectable: true
                                        Accessible.selected: selected
                                        onClicked: panel.model.toggleTag(modelData.tag)
                                        background: Rectangle {
                                            radius: 15
                                            color: tagChip.selected ? (Theme.dark ? panel.tint(Theme.primary, 0.35) : Theme.primary)
                                                                    : (tagChip.hovered ? panel.tint(Theme.primary, 0.06) : Theme.surface)
                                            border.width: tagChip.selected ? 0 : 1
                                            border.color: Theme.divider
                                        }
                                        contentItem: Text {
                                            text: tagChip.modelData.label
                                            textFormat: Text.PlainText
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            font.pixelSize: 12
                                            font.weight: tagChip.selected ? Font.DemiBold : Font.Normal
                                            color: tagChip.selected ? "white" : Theme.textPrimary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
