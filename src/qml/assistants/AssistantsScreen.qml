pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The assistants list: the search bar and the category chips over the checklists and wizards of
// the catalogue, in two sections, or as one flat list with type badges while a filter is active.
// The filters live while the page is open; opening a card keeps them for the way back.
PageScaffold {
    id: page

    property alias model: assistants
    readonly property alias list: listView

    title: TranslationNotifier.tFallback("ui.assistants", "Asistanlar", lang)
    navPath: "/assistants"
    appBar.leadingItem: backButton
    appBar.titleItem: titleLabel

    AssistantsListModel {
        id: assistants
        lang: page.lang
        query: searchBar.query
    }

    BackButton {
        id: backButton
        objectName: "assistantsBackButton"
        label: TranslationNotifier.t("ui.backHome", page.lang)
        onClicked: AppRouter.go("/")
    }

    Label {
        id: titleLabel
        objectName: "assistantsTitle"
        width: Math.min(implicitWidth, Math.max(0, page.appBar.width * 0.5))
        text: page.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: Theme.appBarTitleSize
        font.weight: Font.DemiBold
        color: Theme.appBarForeground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NovaSearchBar {
            id: searchBar
            objectName: "assistantSearchBar"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.preferredHeight: 38
            lang: page.lang
            hintKey: "ui.globalSearchPlaceholder"
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.preferredHeight: 54
            radius: 14
            color: Theme.dark ? Theme.surface : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04)

            ChipScrollRow {
                id: chipRow
                objectName: "assistantCategoryChips"
                anchors.fill: parent
                leftPadding: 4
                rightPadding: 4
                topPadding: 8
                bottomPadding: 8
                scrollStep: 220
                showArrows: true
                fadeColor: parent.color
                model: assistants.categoryChips
                delegate: NovaChoiceChip {
                    required property var modelData
                    objectName: "assistantCategory_" + modelData.value
                    label: modelData.label
                    selected: modelData.value === assistants.selectedCategory
                    onSelectRequested: assistants.selectedCategory = modelData.value
                    onActiveFocusChanged: if (activeFocus) chipRow.ensureVisible(this)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AssistantList {
                id: listView
                objectName: "assistantList"
                anchors.fill: parent
                visible: !assistants.showsNoContent && !missingNotice.shown
                model: assistants
                lang: page.lang
            }

            // No assistants because no content was downloaded yet: say so and offer to try again.
            ContentMissingNotice {
                id: missingNotice
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 16
                width: Math.min(parent.width - 32, 560)
                lang: page.lang
            }

            Text {
                objectName: "assistantNoContent"
                visible: assistants.showsNoContent && !missingNotice.shown
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                text: assistants.noContentText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 14
                color: Theme.textSecondary
            }
        }
    }
}
