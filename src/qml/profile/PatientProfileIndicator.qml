import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The patient profile as a small pill among the app-bar actions: the held condition (or how many
// are held), a tooltip naming each, a tap that opens the settings and a button that clears the
// profile. Both are reached with Tab and show the focus ring; Enter or Space on the pill opens the
// settings. Takes no space while the profile holds no condition. Collapsed (narrow windows) it
// shows its icon alone, leaving the room to the page title; the tooltip still names the
// conditions.
Item {
    id: indicator
    property string lang: TranslationNotifier.lang
    property bool collapsed: false

    readonly property var profile: PatientProfileNotifier.profile
    readonly property bool shown: profile.conditions.length > 0
    readonly property string tooltipText: ProfileLabels.indicatorTooltip(profile, lang)
    readonly property color purple: "#6B46C1"
    readonly property color foreground: Theme.dark ? "#D6BCFA" : purple

    function tinted(alpha) { return Qt.rgba(purple.r, purple.g, purple.b, alpha) }

    visible: shown
    implicitWidth: shown ? pill.width + 4 : 0
    implicitHeight: shown ? pill.height : 0

    Rectangle {
        id: pill
        objectName: "profilePill"
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        width: content.implicitWidth + 16
        height: content.implicitHeight + 10
        radius: 14
        color: indicator.tinted(Theme.dark ? 0.30 : 0.14)
        border.width: 1.4
        border.color: indicator.tinted(Theme.dark ? 0.60 : 0.45)

        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: indicator.tooltipText
        Keys.onReturnPressed: AppRouter.push("/settings")
        Keys.onEnterPressed: AppRouter.push("/settings")
        Keys.onSpacePressed: AppRouter.push("/settings")
        FocusRing { target: pill; cornerRadius: pill.radius }
        PlainTextToolTip {
            visible: (hover.hovered || pill.activeFocus) && indicator.tooltipText !== ""
            text: indicator.tooltipText
        }
        HoverHandler { id: hover }

        // Taps outside the clear button open the settings, where the profile is edited.
        MouseArea {
            objectName: "profilePillTapArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: AppRouter.push("/settings")
        }

        Row {
            id: content
            x: 8
            y: 5
            spacing: 4

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "location_history_rounded"
                size: 15
                color: indicator.foreground
            }
            Label {
                objectName: "profilePillText"
                visible: !indicator.collapsed
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 140)
                text: ProfileLabels.indicatorText(indicator.profile, indicator.lang)
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
                color: indicator.foreground
            }
            AbstractButton {
                id: clearButton
                objectName: "profileClearButton"
                visible: !indicator.collapsed
                anchors.verticalCenter: parent.verticalCenter
                padding: 1
                focusPolicy: Qt.TabFocus
                Accessible.name: ProfileLabels.text("profile.clear", indicator.lang)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { target: clearButton; cornerRadius: 10 }
                background: Rectangle {
                    radius: 10
                    color: clearButton.hovered ? indicator.tinted(0.18) : "transparent"
                }
                contentItem: Icon {
                    name: "close_rounded"
                    size: 14
                    color: Theme.dark ? "#D6BCFA" : indicator.tinted(0.8)
                }
                onClicked: PatientProfileNotifier.clearProfile()
            }
        }
    }
}
