pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The list of the clinical flowcharts: the search bar that opens the global search, the category
// chips, and the cards under a header that counts every flowchart of the catalogue. The selected
// category lives while the screen is open. The route has no guard; while the platform gate is on
// the page has no bottom navigation.
PageScaffold {
    id: page

    property alias model: flowchartList
    readonly property alias list: listView

    title: TranslationNotifier.t("ui.flowcharts", lang)
    navPath: IosCalculatorGateProvider.active ? "" : "/flowcharts"
    appBar.leadingItem: backButton
    appBar.titleItem: titleText
    appBar.elevation: wide ? 0 : 2

    FlowchartListModel {
        id: flowchartList
        lang: page.lang
    }

    // The title on at most two lines.
    Text {
        id: titleText
        objectName: "flowchartsTitle"
        width: Math.min(implicitWidth, page.appBar.titleRoom)
        text: page.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: Theme.appBarTitleSize
        font.weight: Font.Bold
        lineHeight: 0.95
        color: Theme.appBarForeground
    }

    BackButton {
        id: backButton
        objectName: "flowchartsBackButton"
        onClicked: AppRouter.go("/")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NovaSearchBar {
            objectName: "flowchartSearchBar"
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
            objectName: "flowchartCategoryChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 58
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            scrollStep: 220
            model: flowchartList.categoryChips
            delegate: NovaChoiceChip {
                required property var modelData
                objectName: "flowchartCategory_" + modelData.value
                label: modelData.label
                selected: modelData.value === flowchartList.selectedCategory
                onSelectRequested: flowchartList.selectCategory(modelData.value)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.divider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            FlowchartList {
                id: listView
                objectName: "flowchartList"
                anchors.fill: parent
                visible: flowchartList.count > 0
                flowchartModel: flowchartList
                lang: page.lang
            }

            // No flowcharts because no content was downloaded yet: say so and offer to try again.
            ContentMissingNotice {
                id: missingNotice
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 16
                width: Math.min(parent.width - 32, 560)
                lang: page.lang
            }

            Column {
                objectName: "flowchartEmptyView"
                visible: flowchartList.count === 0 && !missingNotice.shown
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 10
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "account_tree"
                    size: 56
                    color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.25)
                }
                Text {
                    objectName: "flowchartEmptyText"
                    width: parent.width
                    text: TranslationNotifier.t("ui.noFlowcharts", page.lang)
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
