import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Every user setting on one page of cards: language, theme, patient profile, references, content
// sync, market products and the application version, over the site footer. Every control acts
// at once; the page shows what the owners of the settings publish.
PageScaffold {
    id: page

    readonly property alias flickable: flick

    // Back a page, or home when the settings were opened directly.
    function back() {
        if (!AppRouter.pop())
            AppRouter.go("/")
    }

    // Keeps the item that takes the keyboard focus in view.
    function ensureVisible(item) {
        let inside = false
        for (let p = item; p && !inside; p = p.parent)
            inside = p === flick.contentItem
        if (!inside)
            return
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        const bottom = top + item.height
        if (top - 16 < flick.contentY)
            flick.contentY = Math.max(0, top - 16)
        else if (bottom + 16 > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, bottom + 16)
    }

    title: TranslationNotifier.t("ui.settings", lang)
    fullWidth: true
    commonActions: false
    appBar.leadingItem: backButton
    appBar.backgroundColor: Theme.surface
    Keys.onEscapePressed: back()

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: ensureVisible(focusedItem)

    BackButton {
        id: backButton
        objectName: "settingsBackButton"
        onClicked: page.back()
    }

    Flickable {
        id: flick
        objectName: "settingsList"
        anchors.fill: parent
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: flick.width

            PageMaxWidth {
                width: parent.width

                Column {
                    id: cards
                    width: parent.width
                    topPadding: 16
                    bottomPadding: 28
                    spacing: 12

                    SettingsCard {
                        objectName: "languageCard"
                        x: 16
                        width: cards.width - 32
                        CardHeader {
                            width: parent.width
                            iconName: "language_rounded"
                            accent: "#2B6CB0"
                            title: SettingsScreenTexts.languageCardTitle
                        }
                        Item { width: 1; height: 14 }
                        LanguageSelector {
                            width: parent.width
                            current: page.lang
                            onChosen: code => LanguageNotifier.setLang(code)
                        }
                    }

                    SettingsCard {
                        objectName: "themeCard"
                        x: 16
                        width: cards.width - 32
                        ThemeToggleRow {
                            width: parent.width
                            isDark: ThemeNotifier.dark
                            lang: page.lang
                            onToggleRequested: ThemeNotifier.toggle()
                        }
                    }

                    PatientProfileCard {
                        x: 16
                        width: cards.width - 32
                        lang: page.lang
                    }

                    ReferencesCard {
                        x: 16
                        width: cards.width - 32
                        lang: page.lang
                    }

                    ContentSyncCard {
                        x: 16
                        width: cards.width - 32
                        lang: page.lang
                    }

                    MarketProductsCard {
                        x: 16
                        width: cards.width - 32
                        lang: page.lang
                    }

                    AppVersionCard {
                        x: 16
                        width: cards.width - 32
                        lang: page.lang
                    }
                }
            }

            SiteFooter {
                width: parent.width
                lang: page.lang
            }
        }
    }
}
