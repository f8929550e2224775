pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The AI chat at "/ai": questions answered from the app's own content with their cited sources,
// calculations the assistant proposes confirmed on the device, and the saved chats. In one column
// of at most 760 px: the empty view or the messages (and the confirmation card of a pending
// calculation), the busy row, the error with the content consulted or the searched terms, and the
// composer. The page keeps the composer's text, the context attached to the next question and
// the consent of this visit; the conversation itself outlives the page.
PageScaffold {
    id: page

    // The context the page was opened with (a calculation or assistant snapshot), or null.
    property var context: null
    property alias model: chat
    readonly property alias composer: composer
    readonly property alias consentDialog: consentDialog
    readonly property alias messageView: messageView
    // Whether the question on its way was sent from the keyboard (see shownFocus).
    property bool submitFromKeyboard: false

    // Opens a route from a citation, a source or a snapshot, when the router knows it. Back here,
    // the focus returns to where it was left: a card chosen from the keyboard, else the composer
    // (a card tapped with the mouse hands it the focus first).
    function openRoute(route) {
        if (!AppRouter.isKnownRoute(route))
            return
        if (!shownFocus(page.Window.activeFocusItem))
            composer.field.forceActiveFocus(Qt.OtherFocusReason)
        AppRouter.push(route)
    }
    // The page's reset: no attached context, an empty composer.
    function reset() {
        chat.clearAttachedContext()
        composer.text = ""
    }
    function submit() {
        submitFromKeyboard = shownFocus(page.Window.activeFocusItem)
        chat.submit(composer.text)
    }
    // Whether `item`, holding the focus, shows it: a control that a key focused, or a text editor.
    function shownFocus(item) {
        return item !== null && (item.visualFocus === undefined || item.visualFocus)
    }
    // The composer takes the keyboard focus after a question went, after a calculation was
    // confirmed or cancelled, and when a turn ends with the focus on nothing in particular (the
    // page or what holds it): with its ring when a key did it.
    function focusComposer(fromKeyboard) {
        if (fromKeyboard)
            KeyboardFocus.give(composer.field)
        else
            composer.field.forceActiveFocus(Qt.OtherFocusReason)
    }
    function focusIsOnNothing() {
        const item = page.Window.activeFocusItem
        for (let p = page; p; p = p.parent) {
            if (p === item)
                return true
        }
        return item === null
    }
    function openConversations() {
        sheet.open()
    }

    title: TranslationNotifier.t("ai.chat.title", page.lang)

    actions: [
        AccentIconButton {
            objectName: "historyButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            compact: true
            iconName: "history"
            tooltip: TranslationNotifier.t("ai.chat.conversations", page.lang)
            onClicked: page.openConversations()
        },
        AccentIconButton {
            objectName: "newChatButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            compact: true
            iconName: "add_comment"
            tooltip: TranslationNotifier.t("ai.chat.newChat", page.lang)
            onClicked: {
                page.reset()
                chat.startNew()
            }
        }
    ]

    // What another window saved shows when the page shows again, or its window comes to the front.
    onVisibleChanged: if (visible) chat.reloadConversations()
    Connections {
        target: page.Window.window
        function onActiveChanged() {
            if (page.Window.window.active)
                chat.reloadConversations()
        }
    }

    AiChatScreenModel {
        id: chat
        lang: page.lang
        context: page.context
        onConsentRequested: consentDialog.open()
        onConsentUnavailable: SnackBar.showError(TranslationNotifier.t("ai.chatError.unknown", page.lang))
        onSubmitted: {
            composer.text = ""
            page.focusComposer(page.submitFromKeyboard)
        }
        onQuestionReturned: (text) => composer.text = text
        onTurnEnded: {
            messageView.moveToEnd()
            if (page.focusIsOnNothing())
                page.focusComposer(page.submitFromKeyboard)
        }
        Component.onCompleted: composer.text = draftText
    }

    AiConsentDialog {
        id: consentDialog
        objectName: "consentDialog"
        lang: page.lang
        message: chat.consentText
        onAnswered: (accepted) => chat.answerConsent(accepted)
    }

    AiConversationsSheet {
        id: sheet
        chat: chat
        lang: page.lang
        onResetRequested: page.reset()
        onConversationChosen: (fromKeyboard) => page.focusComposer(fromKeyboard)
    }

    Item {
        id: column
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)

        AiChatEmptyState {
            objectName: "chatEmptyState"
            visible: chat.empty
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: statusArea.top
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            lang: page.lang
            snapshot: chat.attachedSnapshot
            onExample: (text) => {
                composer.text = text
                page.submit()
            }
            onOpened: (route) => page.openRoute(route)
        }

        Flickable {
            id: messageView
            objectName: "messageList"
            visible: !chat.empty
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: statusArea.top
            contentHeight: messageColumn.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            function moveToEnd() {
                endAnimation.to = Math.max(0, contentHeight - height)
                endAnimation.restart()
            }
            // The rows below the list (an error, the consulted sources) settle while the move runs:
            // it aims at the new end.
            function aimAtEnd() {
                if (endAnimation.running)
                    moveToEnd()
            }
            onHeightChanged: aimAtEnd()
            onContentHeightChanged: aimAtEnd()
            // Keeps the item with the keyboard focus in view.
            function reveal(item) {
                const top = item.mapToItem(messageColumn, 0, 0).y + messageColumn.y
                if (top < contentY)
                    contentY = Math.max(0, top - 16)
                else if (top + item.height > contentY + height)
                    contentY = Math.min(contentHeight - height, top + item.height - height + 16)
            }
            NumberAnimation {
                id: endAnimation
                target: messageView
                property: "contentY"
                duration: 250
                easing.type: Easing.OutCubic
            }
            Connections {
                target: page.Window.window
                function onActiveFocusItemChanged() {
                    const item = page.Window.activeFocusItem
                    for (let p = item; p; p = p.parent) {
                        if (p === messageColumn) {
                            messageView.reveal(item)
                            return
                        }
                    }
                }
            }

            Column {
                id: messageColumn
                x: 16
                y: 16
                width: messageView.width - 32
                spacing: 0

                Repeater {
                    model: chat.messageList
                    delegate: AiMessageBubble {
                        width: messageColumn.width
                        lang: page.lang
                        onOpened: (route) => page.openRoute(route)
                    }
                }
                // One card per pending proposal: a new proposal gets a new card.
                Repeater {
                    model: chat.calculation ? [chat.calculation] : []
                    delegate: AiCalculationConfirmationCard {
                        required property AiCalculationConfirmationModel modelData
                        width: messageColumn.width
                        card: modelData
                        lang: page.lang
                        onHandedBack: (fromKeyboard) => page.focusComposer(fromKeyboard)
                    }
                }
            }
        }

        Column {
            id: statusArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: composer.top
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.bottomMargin: 10
            spacing: 6

            Row {
                objectName: "busyRow"
                visible: chat.busy
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    padding: 0
                    running: parent.visible
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TranslationNotifier.t("ai.chat.thinking", page.lang)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySmallSize + 1
                    color: Theme.textSecondary
                }
            }
            Text {
                objectName: "errorLine"
                visible: text.length > 0
                width: parent.width
                text: chat.errorLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyMediumSize
                color: Theme.accentText(Theme.error)
            }
            Text {
                objectName: "errorDetail"
                visible: chat.errorLine.length > 0 && text.length > 0
                width: parent.width
                text: chat.errorDetail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmallSize
                color: Theme.textSecondary
            }
            AiConsultedSources {
                objectName: "consultedSources"
                visible: chat.errorLine.length > 0 && chat.consultedSources.length > 0
                width: parent.width
                sources: chat.consultedSources
                expandedLine: chat.searchedTerms
                lang: page.lang
                onOpened: (route) => page.openRoute(route)
            }
            Text {
                objectName: "expandedLine"
                visible: text.length > 0
                width: parent.width
                text: chat.expandedLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySmallSize
                font.italic: true
                color: Theme.textSecondary
            }
        }

        AiChatComposer {
            id: composer
            objectName: "composer"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            active: !chat.busy
            canSend: chat.canSend(text) && chat.busy === false
            lang: page.lang
            onSubmit: page.submit()
        }
    }
}
