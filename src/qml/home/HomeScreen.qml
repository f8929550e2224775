pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The start page: its own app bar (a compact bar on narrow windows, a 60 px bar with the search
// box on wide ones), the catalogue's category chips, the footer, and the bottom navigation on
// narrow windows.
Page {
    id: home

    readonly property string lang: TranslationNotifier.lang
    readonly property bool wide: width >= 800
    readonly property bool extraWide: width >= 1100
    property string selectedCategory: "all"
    readonly property var categories: ["all", "tools", "general", "cardiology", "pulmonary", "neurology",
        "nephrology", "fluid", "liver", "icu", "endocrine", "psychiatry", "obstetrics", "pharmacology",
        "emergency", "algorithms", "reference"]

    function categoryLabel(id) {
        return id === "all" ? TranslationNotifier.t("ui.allCategories", lang) : TranslationNotifier.t("categories." + id, lang)
    }

    background: Rectangle { color: Theme.page }

    // Both bars exist; the one for the window's width is shown.
    header: Item {
        objectName: "homeAppBar"
        implicitHeight: home.wide ? 60 : 56

        Rectangle {
            objectName: "homeWideBar"
            visible: home.wide
            width: parent.width
            height: 60
            color: Theme.appBarBackground

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
                opacity: 0.7
            }

            PageMaxWidth {
                anchors.fill: parent

                Row {
                    id: wideRow
                    x: 16
                    width: parent.width - 32
                    height: 60
                    spacing: 10

                    NovaLogoIcon { id: wideLogo; anchors.verticalCenter: parent.verticalCenter; size: 30 }
                    WordMark {
                        id: wordMark
                        visible: home.extraWide
                        anchors.verticalCenter: parent.verticalCenter
                        size: 19
                    }
                    NovaSearchBar {
                        objectName: "homeSearchBar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: wideRow.width - wideLogo.width - (wordMark.visible ? wordMark.width + wideRow.spacing : 0)
                               - wideActions.width - 2 * wideRow.spacing
                        lang: home.lang
                        tapToOpen: true
                        onTapped: AppRouter.push("/search")
                    }
                    Row {
                        id: wideActions
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        ReferencesButton { anchors.verticalCenter: parent.verticalCenter; compact: false }
                        ThemeToggleButton {
                            anchors.verticalCenter: parent.verticalCenter
                            lang: home.lang
                            compact: false
                        }
                        SettingsButton { anchors.verticalCenter: parent.verticalCenter; lang: home.lang; compact: false }
                        LangSelector {
                            anchors.verticalCenter: parent.verticalCenter
                            lang: home.lang
                            compact: false
                            collapsible: true
                        }
                    }
                }
            }
        }

        NovaAppBar {
            objectName: "homeNarrowBar"
            visible: !home.wide
            width: parent.width
            showLogo: false
            titleItem: Row {
                spacing: 6
                NovaLogoIcon { anchors.verticalCenter: parent.verticalCenter; size: 24 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: "Cli"
                        font.pixelSize: 14
                        font.weight: Font.ExtraBold
                        lineHeight: 0.95
                        color: Theme.textPrimary
                    }
                    Text {
                        text: "nova"
                        font.pixelSize: 14
                        font.weight: Font.ExtraBold
                        lineHeight: 0.95
                        color: Theme.primary
                    }
                }
            }

            ToolButton {
                objectName: "searchIconButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 36
                implicitHeight: 36
                Accessible.name: TranslationNotifier.t("ui.globalSearchPlaceholder", home.lang)
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: TranslationNotifier.t("ui.globalSearchPlaceholder", home.lang)
                contentItem: Icon { name: "search_rounded"; size: 22; color: Theme.appBarForeground }
                onClicked: AppRouter.push("/search")
            }
            ContentRefreshButton {
                anchors.verticalCenter: parent.verticalCenter
                lang: home.lang
                compact: true
            }
            LangSelector {
                anchors.verticalCenter: parent.verticalCenter
                lang: home.lang
                compact: true
                collapsible: true
            }
            ReferencesButton { anchors.verticalCenter: parent.verticalCenter; compact: true }
            ThemeToggleButton { anchors.verticalCenter: parent.verticalCenter; lang: home.lang }
            SettingsButton { anchors.verticalCenter: parent.verticalCenter; lang: home.lang }
            Item { width: 4; height: 1 }
        }
    }

    footer: NovaBottomNav {
        objectName: "bottomNav"
        visible: !home.wide
        height: visible ? implicitHeight : 0
        currentPath: "/"
        lang: home.lang
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: Math.max(page.implicitHeight, height + 1)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: page
            width: scroller.width

            PageMaxWidth {
                id: catalogueWidth
                width: parent.width
                implicitHeight: catalogue.implicitHeight

                Column {
                    id: catalogue
                    width: parent.width
                    topPadding: 16
                    bottomPadding: 16

                    SectionHeading {
                        iconName: "grid_view_rounded"
                        accent: "#2b6cb0"
                        title: TranslationNotifier.t("ui.allTools", home.lang)
                    }

                    ChipScrollRow {
                        objectName: "categoryChips"
                        width: parent.width
                        height: 48
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 6
                        bottomPadding: 6
                        fadeColor: Theme.page
                        scrollStep: 220
                        showArrows: true
                        model: home.categories
                        delegate: NovaChoiceChip {
                            required property string modelData
                            objectName: "categoryChip_" + modelData
                            label: home.categoryLabel(modelData)
                            selected: modelData === home.selectedCategory
                            onSelectRequested: home.selectedCategory = modelData
                        }
                    }

                    AppCard {
                        x: 16
                        width: parent.width - 32
                        height: 180
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 32
                            spacing: 8
                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: "calculate_outlined"
                                size: 36
                                color: Theme.textSecondary
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: home.categoryLabel(home.selectedCategory)
                                font.pixelSize: Theme.titleLargeSize
                                font.weight: Font.Bold
                                color: Theme.textPrimary
                            }
                        }
                    }
                }
            }

            // Keeps the footer at the bottom of a window taller than the page.
            Item {
                width: 1
                height: Math.max(0, scroller.height - catalogueWidth.height - pageFooter.height)
            }

            SiteFooter {
                id: pageFooter
                width: parent.width
                lang: home.lang
            }
        }
    }

    component SectionHeading: Row {
        id: heading
        property string iconName
        property color accent
        property string title
        x: 16
        width: parent.width - 32
        height: 44
        spacing: 10
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 8
            color: Qt.rgba(heading.accent.r, heading.accent.g, heading.accent.b, Theme.dark ? 0.22 : 0.12)
            Icon {
                anchors.centerIn: parent
                name: heading.iconName
                size: 18
                color: heading.accent
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: heading.width - 40
            text: heading.title
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
    }

    // "Cli" in the text colour and "nova" in the primary colour.
    component WordMark: Text {
        property real size: 18
        textFormat: Text.StyledText
        text: "Cli<font color=\"" + Theme.primary + "\">nova</font>"
        font.pixelSize: size
        font.weight: Font.ExtraBold
        color: Theme.textPrimary
    }

    component ReferencesButton: AccentIconButton {
        objectName: "referencesButton"
        iconName: "library_books_rounded"
        accent: "#b7791f"
        badgeIcon: "verified_rounded"
        tooltip: TranslationNotifier.t("ui.references", home.lang)
        onClicked: AppRouter.push("/references")
    }
}
