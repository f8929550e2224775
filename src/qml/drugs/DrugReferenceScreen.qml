pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The drug list: the search bar that opens the global search, the category chips, the clinical
// filter panel, the renal quick filter and the profile-filter notice over the drug cards. The
// filters live while the screen is open; opening a drug keeps them for the way back.
PageScaffold {
    id: page

    property alias model: drugList
    readonly property alias list: drugListView

    title: TranslationNotifier.t("ui.drugs", lang)
    navPath: "/drugs"
    appBar.leadingItem: backButton

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    DrugListModel {
        id: drugList
        lang: page.lang
        profile: PatientProfileNotifier.profile
        profileFiltersLists: PatientProfileFiltersNotifier.enabled
    }

    BackButton {
        id: backButton
        objectName: "drugsBackButton"
        onClicked: AppRouter.go("/")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NovaSearchBar {
            objectName: "drugSearchBar"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.preferredHeight: 38
            lang: page.lang
            tapToOpen: true
            hintKey: "ui.globalSearchPlaceholder"
            onTapped: AppRouter.push("/search")
        }

        ChipScrollRow {
            objectName: "drugCategoryChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 58
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            scrollStep: 220
            model: drugList.categoryChips
            delegate: NovaChoiceChip {
                required property var modelData
                objectName: "drugCategory_" + modelData.value
                label: modelData.label
                selected: modelData.value === drugList.selectedCategory
                onSelectRequested: drugList.selectCategory(modelData.value)
            }
        }

        DrugFilterPanel {
            objectName: "drugFilterPanel"
            Layout.fillWidth: true
            model: drugList
            lang: page.lang
        }

        AbstractButton {
            id: renalChip
            objectName: "renalQuickFilter"
            visible: drugList.renalQuickFilterVisible
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.maximumWidth: page.width - 32
            implicitHeight: 32
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            leftPadding: 12
            rightPadding: 12
            topPadding: 0
            bottomPadding: 0
            hoverEnabled: true
            Accessible.name: drugList.renalQuickFilterLabel
            onClicked: drugList.toggleRenalQuickFilter()
            FocusRing { target: renalChip; cornerRadius: 16 }
            background: Rectangle {
                radius: 16
                color: page.tint(Theme.primary, drugList.renalQuickFilterOn ? 0.18 : (renalChip.hovered ? 0.08 : 0.04))
                border.width: 1
                border.color: page.tint(Theme.primary, drugList.renalQuickFilterOn ? 0.7 : 0.3)
            }
            contentItem: Row {
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: drugList.renalQuickFilterOn ? "filter_alt" : "filter_alt_outlined"
                    size: 16
                    color: Theme.primary
                }
                Text {
                    objectName: "renalQuickFilterLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, renalChip.Layout.maximumWidth - 46)
                    text: drugList.renalQuickFilterLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: drugList.renalQuickFilterOn ? Font.DemiBold : Font.Medium
                    color: Theme.primary
                }
            }
        }

        Rectangle {
            objectName: "profileFilterNotice"
            visible: drugList.noticeVisible
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.preferredHeight: 40
            radius: 10
            color: page.tint(Theme.primary, 0.07)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8
                Icon {
                    name: "filter_alt"
                    size: 16
                    color: Theme.primary
                }
                Text {
                    objectName: "profileFilterNoticeText"
                    Layout.fillWidth: true
                    text: drugList.noticeText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.textPrimary
                }
                PlainTextButton {
                    objectName: "profileFilterOffButton"
                    flat: true
                    text: drugList.noticeButtonText
                    onClicked: PatientProfileFiltersNotifier.setEnabled(false)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: 1
            color: Theme.divider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            DrugList {
                id: drugListView
                objectName: "drugList"
                anchors.fill: parent
                visible: drugList.count > 0
                drugModel: drugList
                lang: page.lang
            }

            // No drugs because no content was downloaded yet: say so and offer to try again.
            ContentMissingNotice {
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 16
                width: Math.min(parent.width - 32, 560)
                lang: page.lang
            }

            Column {
                objectName: "drugEmptyView"
                visible: drugList.count === 0 && ContentCatalogNotifier.hasContent
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 10
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "medication"
                    size: 56
                    color: page.tint(Theme.textPrimary, 0.25)
                }
                Text {
                    objectName: "drugEmptyText"
                    width: parent.width
                    text: drugList.emptyText
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.textSecondary
                }
            }
        }
    }
}
