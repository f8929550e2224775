pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The market products: every product of the catalogue in brand-name order under letter headers,
// with the filter banner of the route's drug or component, the search bar and the ATC group chips.
// With nothing installed the screen downloads the market content by itself once, shows the phase,
// and offers Retry and the settings when that fails. At most 1000 px wide on wide windows; the
// bottom navigation on narrow ones.
PageScaffold {
    id: page

    // The route's query parameters.
    property string drug
    property string component
    property alias model: products
    readonly property alias list: productList
    readonly property var texts: products.texts

    title: page.texts.title ?? ""
    navPath: "/market-products"
    fullWidth: true
    appBar.leadingItem: backButton

    MarketProductsModel {
        id: products
        lang: page.lang
        drug: page.drug
        component: page.component
    }

    BackButton {
        id: backButton
        objectName: "marketBackButton"
        onClicked: {
            if (AppRouter.canPop)
                AppRouter.pop()
            else
                AppRouter.go("/")
        }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.wide ? Math.min(parent.width, 1000) : parent.width
        spacing: 0

        Rectangle {
            objectName: "marketFilterBanner"
            visible: products.hasProducts && products.filterBannerVisible
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.preferredHeight: 40
            radius: 10
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8
                Icon { name: "filter_alt"; size: 16; color: Theme.primary }
                Text {
                    objectName: "marketFilterText"
                    Layout.fillWidth: true
                    text: products.filterBannerText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Theme.textPrimary
                }
                ToolButton {
                    id: clearFilter
                    objectName: "marketFilterClear"
                    Accessible.name: "Close"
                    contentItem: Icon { name: "close"; size: 18; color: Theme.textSecondary }
                    onClicked: products.clearFilter()
                    PlainTextToolTip { visible: clearFilter.hovered; text: "Close" }
                }
            }
        }

        NovaSearchBar {
            objectName: "marketSearchBar"
            visible: products.hasProducts
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.preferredHeight: 38
            lang: page.lang
            hintKey: "ui.marketProductSearchHint"
            onQueryChanged: products.searchText = query
        }

        ChipScrollRow {
            objectName: "marketGroupChips"
            visible: products.hasProducts
            Layout.fillWidth: true
            Layout.preferredHeight: 46
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            showArrows: false
            model: products.groupChips
            delegate: NovaChoiceChip {
                required property var modelData
                objectName: "marketGroup_" + modelData.value
                label: modelData.label
                compact: modelData.value !== "all"
                selected: modelData.value === products.selectedGroup
                onSelectRequested: products.selectGroup(modelData.value)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            MarketProductList {
                id: productList
                objectName: "marketProductList"
                anchors.fill: parent
                visible: products.hasProducts && products.count > 0
                productsModel: products
                lang: page.lang
                subtitle: page.texts.subtitle ?? ""
            }

            Text {
                objectName: "marketEmptyText"
                visible: products.hasProducts && products.count === 0
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                text: products.emptyText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Theme.textSecondary
            }

            Column {
                objectName: "marketDownloadProgress"
                visible: !products.hasProducts && products.downloadRunning
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: 36
                    implicitHeight: 36
                    running: parent.visible
                }
                Text {
                    objectName: "marketPhaseLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: products.phaseLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }

            Column {
                objectName: "marketNotInstalled"
                visible: !products.hasProducts && !products.downloadRunning
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: products.downloadFailed ? "cloud_off" : "download"
                    size: 48
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "marketNotInstalledText"
                    width: parent.width
                    text: products.downloadFailed ? page.texts.downloadFailed : page.texts.notDownloaded
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.textPrimary
                }
                PlainTextButton {
                    objectName: "marketRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    text: "⟳  " + (page.texts.retry ?? "")
                    onClicked: products.startDownload()
                }
                PlainTextButton {
                    objectName: "marketOpenSettings"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: page.texts.openSettings ?? ""
                    onClicked: AppRouter.push("/settings")
                }
            }
        }
    }
}
