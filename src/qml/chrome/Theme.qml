pragma Singleton
import QtQuick
import Clinova.Core

// The active theme's values. The colours follow the stored theme mode; a change of mode
// blends them over 200 ms (light until the stored mode is known).
QtObject {
    id: theme

    readonly property bool dark: ThemeNotifier.dark
    readonly property int animationMs: 200

    // 0 = light, 1 = dark; animated on every change of mode.
    property real darkness: dark ? 1 : 0
    property NumberAnimation darknessAnimation: NumberAnimation {
        target: theme
        property: "darkness"
        duration: theme.animationMs
    }
    onDarkChanged: {
        darknessAnimation.stop()
        darknessAnimation.from = darkness
        darknessAnimation.to = dark ? 1 : 0
        darknessAnimation.start()
    }

    readonly property var colors: AppTheme.blendMap(darkness)

    // Text in an accent colour (a category, a link kind, a severity): the colour itself where it
    // reads 4.5:1 on the page, a card and its own tint, else a shade of it that does.
    function accentText(accent: color): color {
        return AppTheme.accentText(String(accent), dark)
    }

    // Text on a control filled with `fill` (an accent-filled button): white where it reads 4.5:1,
    // else the dark ink. Controls filled with the primary colour use primaryForeground.
    function filledText(fill: color): color {
        return AppTheme.filledText(String(fill))
    }

    readonly property color primary: colors.primary
    readonly property color primaryForeground: colors.onPrimary
    readonly property color secondary: colors.secondary
    readonly property color error: colors.error
    readonly property color surface: colors.surface
    readonly property color surfaceForeground: colors.onSurface
    readonly property color page: colors.page
    readonly property color divider: colors.divider
    readonly property color card: colors.card
    readonly property color cardBorder: colors.cardBorder
    readonly property color inputFill: colors.inputFill
    readonly property color inputBorder: colors.inputBorder
    readonly property color inputBorderFocused: colors.inputBorderFocused
    readonly property color appBarBackground: colors.appBarBackground
    readonly property color appBarForeground: colors.appBarForeground
    readonly property color textPrimary: colors.bodyMedium
    readonly property color textSecondary: colors.bodySmall
    // The veil behind a modal dialog: it darkens the page in both themes.
    readonly property color modalDim: colors.modalDim
    // The amber of a favourite's star, in both themes.
    readonly property color favoriteStar: "#FFC107"

    // Shapes and text metrics shared by both themes.
    readonly property real cardRadius: 10
    readonly property real cardBorderWidth: 1.5
    readonly property real inputRadius: 6
    readonly property real inputBorderWidth: 1.5
    readonly property int appBarTitleSize: 17
    readonly property int titleLargeSize: 18
    readonly property int bodyMediumSize: 14
    readonly property int bodySmallSize: 12
    readonly property real maxContentWidth: 1200
}
