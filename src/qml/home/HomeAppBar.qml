pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The home page's own app bar. Narrow windows: a standard bar with the stacked brand title and
// the search, refresh, language, references, theme and settings buttons. Wide windows: a 60 px
// bar limited to the centred 1200 px column with the logo, the word-mark (extra wide only), the
// search box that opens the global search, and the references, theme, settings and language
// controls. No patient-profile indicator, and no refresh button on wide windows.
Item {
    id: appBar

    property string lang: TranslationNotifier.lang
    property bool wide: false
    property bool extraWide: false

    implicitHeight: wide ? 60 : 56

    function openSearch() {
        AppRouter.push("/search")
    }

    Rectangle {
        objectName: "homeWideBar"
        visible: appBar.wide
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

                NovaLogoIcon {
                    id: wideLogo
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                }
                Row {
                    id: wordMark
                    objectName: "homeWordMark"
                    visible: appBar.extraWide
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Clinova"
                    Text {
                        text: "Cli"
                        textFormat: Text.PlainText
                        font.pixelSize: 19
                        font.weight: Font.ExtraBold
                        color: Theme.textPrimary
                    }
                    Text {
                        text: "nova"
                        textFormat: Text.PlainText
                        font.pixelSize: 19
                        font.weight: Font.ExtraBold
                        color: Theme.primary
                    }
                }
                NovaSearchBar {
                    objectName: "homeSearchBar"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, wideRow.width - wideLogo.width - (wordMark.visible ? wordMark.width + wideRow.spacing : 0)
                                       - wideActions.width - 2 * wideRow.spacing)
                    lang: appBar.lang
                    // It opens the search over all content, not over the calculators alone.
                    hintKey: "ui.globalSearchPlaceholder"
                    tapToOpen: true
                    onTapped: appBar.openSearch()
                }
                Row {
                    id: wideActions
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ReferencesButton {
                        anchors.verticalCenter: parent.verticalCenter
                        compact: false
                    }
                    ThemeToggleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        lang: appBar.lang
                        compact: false
                    }
                    SettingsButton {
                        anchors.verticalCenter: parent.verticalCenter
                        lang: appBar.lang
                        compact: false
                    }
                    LangSelector {
                        anchors.verticalCenter: parent.verticalCenter
                        lang: appBar.lang
                        compact: false
                        collapsible: true
                    }
                }
            }
        }
    }

    NovaAppBar {
        id: narrowBar
        objectName: "homeNarrowBar"
        visible: !appBar.wide
        width: parent.width
        showLogo: false
        titleItem: StackedBrandTitle {
            objectName: "homeBrandTitle"
            logoSize: 24
            fontSize: 13.5
            availableWidth: Math.max(0, narrowBar.width - narrowBar.geometry.titleStart - narrowActions.width - 16)
            availableHeight: 48
        }

        Row {
            id: narrowActions
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            ToolButton {
                id: searchIconButton
                objectName: "searchIconButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 36
                implicitHeight: 36
                Accessible.name: TranslationNotifier.t("ui.globalSearchPlaceholder", appBar.lang)
                PlainTextToolTip {
                    visible: searchIconButton.hovered
                    text: TranslationNotifier.t("ui.globalSearchPlaceholder", appBar.lang)
                }
                contentItem: Icon { name: "search_rounded"; size: 22; color: Theme.appBarForeground }
                onClicked: appBar.openSearch()
            }
            ContentRefreshButton {
                anchors.verticalCenter: parent.verticalCenter
                lang: appBar.lang
                compact: true
            }
            LangSelector {
                anchors.verticalCenter: parent.verticalCenter
                lang: appBar.lang
                compact: true
                collapsible: true
            }
            ReferencesButton {
                anchors.verticalCenter: parent.verticalCenter
                compact: true
            }
            ThemeToggleButton {
                anchors.verticalCenter: parent.verticalCenter
                lang: appBar.lang
            }
            SettingsButton {
                anchors.verticalCenter: parent.verticalCenter
                lang: appBar.lang
            }
            Item { width: 4; height: 1 }
        }
    }

    component ReferencesButton: AccentIconButton {
        objectName: "referencesButton"
        iconName: "library_books_rounded"
        accent: "#b7791f"
        badgeIcon: "verified_rounded"
        tooltip: TranslationNotifier.t("ui.references", appBar.lang)
        onClicked: AppRouter.push("/references")
    }
}
