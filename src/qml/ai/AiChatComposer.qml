import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The input row of the chat: a text field of one to five lines in a pill-shaped frame that is
// outlined in the primary colour with a soft glow while it has the focus, beside a round send
// button. Enter sends, Shift+Enter breaks the line. The field is read-only and the button off
// while `active` is false; the button is off too while `canSend` is false.
Item {
    id: composer

    property alias text: field.text
    property alias field: field
    property bool active: true
    property bool canSend: false
    property string lang: "tr"

    signal submit()

    readonly property bool focused: field.activeFocus

    implicitHeight: Math.max(frame.height, sendButton.height)

    Rectangle {
        id: glow
        anchors.fill: frame
        anchors.margins: -4
        radius: frame.radius + 4
        color: "transparent"
        border.width: 4
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, composer.focused ? 0.18 : 0)
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    Rectangle {
        id: frame
        anchors.left: parent.left
        anchors.right: sendButton.left
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        height: flick.height + 8
        radius: 23
        color: Theme.inputFill
        border.width: composer.focused ? 2 : 1.5
        border.color: composer.focused ? Theme.primary : Theme.inputBorder
        Behavior on border.color { ColorAnimation { duration: 200 } }

        Flickable {
            id: flick
            x: 8
            y: 4
            width: parent.width - 16
            height: Math.min(field.implicitHeight, 5 * fontMetrics.lineSpacing + field.topPadding + field.bottomPadding)
            contentHeight: field.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            // Keeps the cursor's line in view once the text is taller than five lines.
            function ensureVisible(r) {
                if (contentY >= r.y)
                    contentY = r.y
                else if (contentY + height <= r.y + r.height)
                    contentY = r.y + r.height - height
            }

            TextArea {
                id: field
                objectName: "composerField"
                width: flick.width
                onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
                readOnly: !composer.active
                wrapMode: TextArea.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                font.pixelSize: Theme.bodyMediumSize + 1
                color: Theme.textPrimary
                leftPadding: 10
                rightPadding: 10
                topPadding: 8
                bottomPadding: 8
                background: null
                Accessible.name: TranslationNotifier.t("ai.chat.inputHint", composer.lang)
                // Tab leaves the field (it types no tab character).
                Keys.onTabPressed: field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onReturnPressed: (event) => composer.keyReturn(event)
                Keys.onEnterPressed: (event) => composer.keyReturn(event)

                Label {
                    objectName: "composerHint"
                    x: field.leftPadding
                    y: field.topPadding
                    width: field.width - field.leftPadding - field.rightPadding
                    visible: field.length === 0 && field.preeditText === ""
                    text: TranslationNotifier.t("ai.chat.inputHint", composer.lang)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: field.font
                    color: Theme.textSecondary
                }
            }
        }
    }

    FontMetrics {
        id: fontMetrics
        font: field.font
    }

    // Shift+Enter is left to the field, which breaks the line.
    function keyReturn(event) {
        if (event.modifiers & Qt.ShiftModifier) {
            event.accepted = false
            return
        }
        event.accepted = true
        composer.submit()
    }

    AbstractButton {
        id: sendButton
        objectName: "sendButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 46
        height: 46
        enabled: composer.active && composer.canSend
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: TranslationNotifier.t("ai.chat.send", composer.lang)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: composer.submit()

        FocusRing { target: sendButton; cornerRadius: 23 }

        background: Rectangle {
            radius: 23
            color: sendButton.enabled ? Theme.primary
                                      : Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.25)
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "white"
                opacity: sendButton.pressed ? 0.16 : (sendButton.hovered && sendButton.enabled ? 0.08 : 0)
            }
        }
        contentItem: Icon {
            name: "arrow_upward"
            size: 22
            color: sendButton.enabled ? Theme.primaryForeground : Theme.textSecondary
        }
    }
}
