pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The end of a walk: the verdict card (pathological in red, normal in green) with the conclusion,
// the questions of the path taken, and the go-back and restart buttons. The verdict card takes
// the keyboard focus, with its ring; the buttons act only with their focus ring showing.
FocusScope {
    id: view

    required property WizardScreenModel walk
    property color accent: Theme.primary
    // The accent as text and icon colour: lighter in the dark theme, so that it reads on dark.
    readonly property color ink: Theme.accentText(accent)
    property string lang: TranslationNotifier.lang

    readonly property color verdict: walk.pathological ? "#F44336" : "#4CAF50"

    implicitHeight: column.implicitHeight

    // Puts the keyboard focus on the verdict card (at every conclusion).
    function focusVerdict() {
        verdictCard.forceActiveFocus()
    }
    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    Column {
        id: column
        width: view.width
        spacing: 16

        Rectangle {
            id: verdictCard
            objectName: "wizardVerdictCard"
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: verdictText.text
            FocusRing { target: verdictCard; cornerRadius: 16 }
            width: parent.width
            height: verdictColumn.implicitHeight + 36
            radius: 16
            color: view.tint(view.verdict, Theme.dark ? 0.16 : 0.08)
            border.width: 1.5
            border.color: view.tint(view.verdict, 0.45)

            Column {
                id: verdictColumn
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 12

                Row {
                    spacing: 8
                    Icon {
                        name: view.walk.pathological ? "warning" : "check_circle"
                        size: 24
                        color: view.verdict
                    }
                    Text {
                        id: verdictText
                        objectName: "wizardVerdict"
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslationNotifier.t(view.walk.pathological ? "assistantUi.pathological"
                                                                            : "assistantUi.normal", view.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: Theme.accentText(view.verdict)
                    }
                }
                LinkedText {
                    objectName: "wizardConclusion"
                    width: parent.width
                    measuresWidth: false
                    keyboardLinks: true
                    text: view.walk.conclusion
                    font.pixelSize: 15
                    lineHeight: 1.5
                    color: Theme.textPrimary
                }
            }
        }

        Text {
            x: 4
            visible: view.walk.pathQuestions.length > 0
            text: view.walk.pathTakenHeading
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            color: Theme.textSecondary
        }

        Rectangle {
            objectName: "wizardPath"
            visible: view.walk.pathQuestions.length > 0
            width: parent.width
            height: pathColumn.implicitHeight + 24
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.cardBorder

            Column {
                id: pathColumn
                x: 14
                y: 12
                width: parent.width - 28

                Repeater {
                    model: view.walk.pathQuestions
                    delegate: Item {
                        id: pathRow
                        required property string modelData
                        required property int index
                        readonly property bool last: index === view.walk.pathQuestions.length - 1
                        objectName: "wizardPathRow_" + index
                        width: pathColumn.width
                        height: Math.max(questionText.implicitHeight, 24) + (last ? 0 : 12)

                        Rectangle {
                            id: circle
                            width: 24
                            height: 24
                            radius: 12
                            color: view.tint(view.accent, Theme.dark ? 0.26 : 0.14)
                            Text {
                                anchors.centerIn: parent
                                text: pathRow.index + 1
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.Bold
                                color: view.ink
                            }
                        }
                        Rectangle {
                            visible: !pathRow.last
                            x: circle.width / 2 - 1
                            y: circle.height + 2
                            width: 2
                            height: pathRow.height - circle.height - 4
                            color: view.tint(view.accent, 0.25)
                        }
                        Text {
                            id: questionText
                            objectName: "wizardPathQuestion"
                            x: circle.width + 12
                            y: Math.max(0, (24 - Math.min(implicitHeight, 24)) / 2)
                            width: pathRow.width - x
                            text: pathRow.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 12

            WalkButton {
                objectName: "wizardGoBackButton"
                width: (parent.width - parent.spacing) / 2
                iconName: "arrow_back"
                label: TranslationNotifier.t("assistantUi.goBack", view.lang)
                onClicked: view.walk.goBack()
            }
            WalkButton {
                objectName: "wizardRestartButton"
                width: (parent.width - parent.spacing) / 2
                filled: true
                iconName: "restart_alt"
                label: TranslationNotifier.t("assistantUi.restart", view.lang)
                onClicked: view.walk.restart()
            }
        }
    }

    // An outlined button, or one filled with the wizard's colour and white text.
    component WalkButton: AbstractButton {
        id: button
        property bool filled: false
        property string iconName
        property string label
        readonly property color foreground: filled ? Theme.filledText(view.accent) : Theme.textPrimary

        height: 48
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: if (button.visualFocus) clicked()
        Keys.onEnterPressed: if (button.visualFocus) clicked()
        Keys.onSpacePressed: event => { event.accepted = !button.visualFocus }
        Keys.onReleased: event => { event.accepted = event.key === Qt.Key_Space && !button.visualFocus }

        background: Rectangle {
            radius: 12
            color: button.filled ? (button.hovered ? Qt.darker(view.accent, 1.1) : view.accent)
                                 : (button.hovered ? view.tint(Theme.textPrimary, 0.05) : "transparent")
            border.width: button.filled ? 0 : 1.5
            border.color: view.tint(Theme.textPrimary, 0.25)
            FocusRing { target: button; cornerRadius: 12 }
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: button.iconName
                    size: 20
                    color: button.foreground
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, button.availableWidth - 28)
                    text: button.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: button.foreground
                }
            }
        }
    }
}
