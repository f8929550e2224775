pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Clinova
import Clinova.Core

// The home route's page while the platform gate limits the application to the clinical
// flowcharts: it explains the restriction, offers the language and theme, opens the product's web
// site, and leads to the two pages that stay open (the flowcharts and the settings).
Page {
    id: gatePage
    objectName: "iosGatePage"

    property string lang: TranslationNotifier.lang
    readonly property var navItems: GateLanding.navItems(lang)

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.dark ? "#111827" : "#f0f7ff" }
            GradientStop { position: 1; color: Theme.page }
        }

        // Two soft glows behind the card.
        IosGateGlow {
            x: -size * 0.35
            y: -size * 0.30
            size: 420
            color: Theme.primary
            glowOpacity: Theme.dark ? 0.22 : 0.16
        }
        IosGateGlow {
            x: parent.width - size * 0.65
            y: parent.height - size * 0.55
            size: 380
            color: "#0f766e"
            glowOpacity: Theme.dark ? 0.18 : 0.12
        }
    }

    header: NovaAppBar {
        objectName: "iosGateAppBar"
        showLogo: false
        titleItem: StackedBrandTitle {
            logoSize: 24
            fontSize: 13.5
            availableHeight: 48
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            LangSelector {
                anchors.verticalCenter: parent.verticalCenter
                lang: gatePage.lang
                compact: true
                collapsible: true
            }
            ThemeToggleButton {
                objectName: "iosGateAppBarTheme"
                anchors.verticalCenter: parent.verticalCenter
                lang: gatePage.lang
                compact: true
            }
            Item { width: 4; height: 1 }
        }
    }

    Flickable {
        id: body
        objectName: "iosGateBody"
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        readonly property real sideInset: HomeLayout.gateLandingSideInset(width)

        Item {
            id: column
            objectName: "iosGateColumn"
            x: body.sideInset
            width: body.width - 2 * body.sideInset
            height: Math.max(body.height - 52, stack.implicitHeight + 32)

            Column {
                id: stack
                width: parent.width
                y: (parent.height - implicitHeight) / 2
                spacing: 24

                IosGateHeroCard {
                    objectName: "iosGateHeroCard"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(720, parent.width)
                }

                SiteFooter {
                    width: parent.width
                    lang: gatePage.lang
                }
            }
        }
    }

    component IosGateGlow: Shape {
        id: glow
        property real size: 400
        property color color: "#3182ce"
        property real glowOpacity: 0.15
        width: size
        height: size
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.size / 2
                centerY: glow.size / 2
                centerRadius: glow.size / 2
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b, glow.glowOpacity) }
                GradientStop { position: 1; color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: glow.size; y: 0 }
            PathLine { x: glow.size; y: glow.size }
            PathLine { x: 0; y: glow.size }
            PathLine { x: 0; y: 0 }
        }
    }

    component IosGateHeroCard: Rectangle {
        id: hero
        readonly property real innerWidth: width - 2 * 24

        implicitHeight: heroColumn.implicitHeight + 2 * 28
        radius: 22
        color: Theme.dark ? Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.92) : Qt.rgba(1, 1, 1, 0.94)
        border.width: 1
        border.color: Theme.divider

        Column {
            id: heroColumn
            x: 24
            y: 28
            width: hero.innerWidth
            spacing: 14

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: iosText.implicitWidth + 24
                height: 24
                radius: 12
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                Text {
                    id: iosText
                    anchors.centerIn: parent
                    text: "iOS"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    font.letterSpacing: 0.6
                    color: Theme.primary
                }
            }

            // The emblem: a calculator with a small "blocked" badge.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.20 : 0.10)
                    Icon {
                        anchors.centerIn: parent
                        name: "calculate_rounded"
                        size: 38
                        color: Theme.primary
                    }
                }
                Rectangle {
                    x: parent.width - width + 6
                    y: parent.height - height + 6
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.surface
                    border.width: 2
                    border.color: Theme.error
                    Icon {
                        anchors.centerIn: parent
                        name: "block"
                        size: 18
                        color: Theme.error
                    }
                }
            }

            Text {
                objectName: "iosGateTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: TranslationNotifier.t("iosGate.title", gatePage.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 21
                font.weight: Font.ExtraBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "iosGateMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: TranslationNotifier.t("iosGate.message", gatePage.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.35
                font.pixelSize: Theme.bodyMediumSize
                color: Theme.textSecondary
            }

            // The control panel: language and theme.
            Flow {
                objectName: "iosGateControlPanel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, implicitWidthHint)
                readonly property real implicitWidthHint: languageRow.implicitWidth + themeButton.implicitWidth + spacing
                spacing: 12

                Row {
                    id: languageRow
                    height: 40
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslationNotifier.t("ui.language", gatePage.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    LangSelector {
                        anchors.verticalCenter: parent.verticalCenter
                        lang: gatePage.lang
                        compact: false
                        collapsible: true
                    }
                }
                IosGateThemeModeButton { id: themeButton }
            }

            IosGateSiteButton {
                objectName: "iosGateSiteButton"
                width: parent.width
            }

            Flow {
                id: navFlow
                objectName: "iosGateNavCards"
                width: parent.width
                spacing: 10
                Repeater {
                    model: gatePage.navItems
                    delegate: IosGateNavCard {
                        required property var modelData
                        objectName: "iosGateNav_" + modelData.route
                        width: HomeLayout.gateNavCardWidth(navFlow.width)
                        item: modelData
                    }
                }
            }
        }
    }

    component IosGateThemeModeButton: AbstractButton {
        id: themeMode
        objectName: "iosGateThemeMode"
        readonly property string label: Theme.dark ? TranslationNotifier.t("ui.lightMode", gatePage.lang)
                                                   : TranslationNotifier.t("ui.darkMode", gatePage.lang)
        implicitWidth: 16 + 18 + 8 + modeText.implicitWidth + 18
        implicitHeight: 40
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: label
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: ThemeNotifier.toggle()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 20
            color: themeMode.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                     : (themeMode.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.07) : "transparent")
            border.width: themeMode.visualFocus ? 2 : 1.2
            border.color: themeMode.visualFocus ? Theme.primary : Theme.divider
        }
        Item {
            anchors.fill: parent
            Icon {
                id: modeIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: Theme.dark ? "light_mode_rounded" : "dark_mode_rounded"
                size: 18
                color: Theme.primary
            }
            Text {
                id: modeText
                x: modeIcon.x + modeIcon.width + 8
                anchors.verticalCenter: parent.verticalCenter
                text: themeMode.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.primary
            }
        }
    }

    component IosGateSiteButton: AbstractButton {
        id: siteButton
        readonly property string label: TranslationNotifier.t("iosGate.openSite", gatePage.lang)
        implicitHeight: 46
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: label
        Accessible.role: Accessible.Link
        Accessible.name: label
        onClicked: UriHelper.launchWithFallback(String(GateLanding.siteUri), siteButton, UriHelper.ExternalApplication)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 23
            color: Theme.primary
            border.width: siteButton.visualFocus ? 2 : 0
            border.color: Theme.dark ? "white" : "#1a365d"
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "white"
                opacity: siteButton.pressed ? 0.16 : (siteButton.hovered ? 0.08 : 0)
                Behavior on opacity { NumberAnimation { duration: 120 } }
            }
        }
        Item {
            anchors.fill: parent
            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                spacing: 8
                Icon {
                    id: openIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: "open_in_new_rounded"
                    size: 18
                    color: Theme.primaryForeground
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, siteButton.width - 32 - openIcon.width - 8)
                    text: siteButton.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.primaryForeground
                }
            }
        }
    }

    component IosGateNavCard: AbstractButton {
        id: navCard
        property var item: ({})
        readonly property color accent: item.color || Theme.primary
        implicitHeight: 58
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: item.label || ""
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: AppRouter.go(item.route)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 14
            color: Qt.rgba(navCard.accent.r, navCard.accent.g, navCard.accent.b,
                           navCard.pressed ? 0.22 : (navCard.hovered ? 0.16 : (Theme.dark ? 0.16 : 0.09)))
            border.width: navCard.visualFocus ? 2 : 1
            border.color: Qt.rgba(navCard.accent.r, navCard.accent.g, navCard.accent.b, navCard.visualFocus ? 1 : 0.35)
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        Item {
            anchors.fill: parent
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                width: parent.width - 28
                spacing: 10
                Icon {
                    id: navIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: navCard.item.icon || ""
                    size: 22
                    color: navCard.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - navIcon.width - 10
                    text: navCard.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.accentText(navCard.accent)
                }
            }
        }
    }
}
