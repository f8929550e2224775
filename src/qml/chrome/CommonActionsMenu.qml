pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The common actions of the app bar on narrow windows, folded into one button with a menu, so
// that the page's title keeps its room: content refresh, the theme switch, settings and the
// three languages, with the same texts and effects as the buttons they stand for. A refresh
// reports its outcome in a snack bar; the button shows a spinner while it runs. Opened from the
// keyboard, the menu gives the focus back to its button when it closes without navigating; an
// entry that opens a page leaves the focus to that page, and going back returns it to the button.
Item {
    id: overflow

    property string lang: TranslationNotifier.lang
    readonly property bool refreshing: task.running
    readonly property alias menu: menu

    implicitWidth: moreButton.implicitWidth
    implicitHeight: moreButton.implicitHeight

    ContentRefreshTask {
        id: task
        lang: overflow.lang
        onFinished: message => SnackBar.show(message)
    }

    AccentIconButton {
        id: moreButton
        objectName: "overflowButton"
        anchors.verticalCenter: parent.verticalCenter
        compact: true
        // A spinner in place of the dots while a refresh from the menu runs.
        iconName: overflow.refreshing ? "" : "more_vert"
        accent: "#718096"
        tooltip: TranslationNotifier.t("ui.moreActions", overflow.lang)
        onClicked: {
            if (menu.visible) {
                menu.close()
                return
            }
            menu.fromKeyboard = activeFocus
            menu.popup(moreButton, moreButton.width - menu.width, moreButton.height + 4)
        }

        BusyIndicator {
            objectName: "overflowSpinner"
            anchors.centerIn: parent
            width: 22
            height: 22
            padding: 0
            visible: overflow.refreshing
            running: visible
        }
    }

    Menu {
        id: menu
        objectName: "overflowMenu"
        width: 230
        // Opened from the keyboard, the menu gives the keyboard back to its button when it closes.
        property bool fromKeyboard: false
        // An entry opened a page: the focus stays with that page.
        property bool navigated: false
        onAboutToShow: navigated = false

        // Opaque, in the theme's surface: the page does not show through.
        background: Rectangle {
            implicitWidth: 230
            radius: 10
            color: Theme.surface
            border.width: 1
            border.color: Theme.divider
        }
        onClosed: if (fromKeyboard && !navigated) moreButton.forceActiveFocus(Qt.TabFocusReason)

        // Opens `location` over the current page. The button takes the focus first, so that the
        // page below remembers it as the item it was left from; the new page then takes the focus.
        function openPage(location) {
            navigated = true
            if (fromKeyboard)
                moreButton.forceActiveFocus(Qt.TabFocusReason)
            AppRouter.push(location)
        }

        Entry {
            objectName: "overflowRefresh"
            iconName: "refresh_rounded"
            text: TranslationNotifier.tFallback("ui.refreshContent", "İçeriği Yenile", overflow.lang)
            enabled: !overflow.refreshing
            onTriggered: task.start()
        }
        Entry {
            objectName: "overflowTheme"
            iconName: Theme.dark ? "light_mode_rounded" : "dark_mode_rounded"
            text: Theme.dark ? TranslationNotifier.t("ui.lightMode", overflow.lang)
                             : TranslationNotifier.t("ui.darkMode", overflow.lang)
            onTriggered: ThemeNotifier.toggle()
        }
        Entry {
            objectName: "overflowSettings"
            iconName: "settings_outlined"
            text: TranslationNotifier.t("ui.settings", overflow.lang)
            onTriggered: menu.openPage("/settings")
        }
        MenuSeparator {}
        Entry {
            objectName: "overflowLanguageHeading"
            iconName: "translate_rounded"
            text: TranslationNotifier.t("ui.language", overflow.lang)
            enabled: false
        }
        LanguageEntry { code: "tr" }
        LanguageEntry { code: "en" }
        LanguageEntry { code: "de" }
    }

    // The entry of one language, checked while it is the current one.
    component LanguageEntry: Entry {
        required property string code
        objectName: "overflowLang_" + code
        text: code.toUpperCase()
        current: code === overflow.lang
        onTriggered: LanguageNotifier.setLang(code)
    }

    // One entry of the menu: an icon (or the room for one), the text as written, and a check mark
    // on the current language.
    component Entry: MenuItem {
        id: entry
        property string iconName
        property bool current: false
        readonly property color ink: enabled ? Theme.textPrimary : Theme.textSecondary

        Accessible.name: text
        Accessible.checked: current

        contentItem: Row {
            spacing: 12
            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    anchors.centerIn: parent
                    visible: entry.iconName.length > 0 || entry.current
                    name: entry.current ? "check_rounded" : entry.iconName
                    size: 20
                    color: entry.current ? Theme.primary : entry.ink
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: entry.current ? Font.Bold : Font.Normal
                color: entry.ink
            }
        }
    }
}
