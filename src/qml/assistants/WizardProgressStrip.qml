import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The strip under the wizard's app bar: a thin progress bar in the wizard's colour over the step
// badge, the step counter and, while a path exists and no conclusion shows, a restart link.
Item {
    id: strip

    required property WizardScreenModel walk
    property color accent: Theme.primary
    // The accent as text and icon colour: lighter in the dark theme, so that it reads on dark.
    readonly property color ink: Theme.accentText(accent)
    property string lang: TranslationNotifier.lang

    implicitHeight: 44

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    Rectangle {
        id: track
        objectName: "wizardProgressTrack"
        width: Math.min(1200, strip.width)
        x: (strip.width - width) / 2
        height: 2
        color: strip.tint(0.15)

        Rectangle {
            objectName: "wizardProgressBar"
            width: track.width * strip.walk.progress
            height: parent.height
            color: strip.accent
            Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
    }

    Row {
        x: Math.max(16, (strip.width - 1200) / 2 + 16)
        y: 2 + (strip.height - 2 - height) / 2
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 16
            height: 22
            radius: 11
            color: strip.tint(Theme.dark ? 0.22 : 0.12)
            Text {
                id: badgeText
                objectName: "wizardStepBadge"
                anchors.centerIn: parent
                text: strip.walk.stepBadge
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Bold
                color: strip.ink
            }
        }
        Text {
            objectName: "wizardStepCounter"
            anchors.verticalCenter: parent.verticalCenter
            text: strip.walk.stepCounter
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        AbstractButton {
            id: restartLink
            objectName: "wizardRestartLink"
            anchors.verticalCenter: parent.verticalCenter
            visible: strip.walk.showsRestartLink
            focusPolicy: Qt.TabFocus
            hoverEnabled: true
            padding: 2
            Accessible.role: Accessible.Link
            Accessible.name: TranslationNotifier.t("assistantUi.restart", strip.lang)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: strip.walk.restart()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            FocusRing { target: restartLink; cornerRadius: 4 }
            contentItem: Text {
                text: TranslationNotifier.t("assistantUi.restart", strip.lang)
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.underline: true
                color: strip.ink
            }
        }
    }
}
