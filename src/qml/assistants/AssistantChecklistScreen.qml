pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// One examination checklist: every finding marked normal, pathological or left unassessed, the
// pathological sentence editable, the report header fields, the counts over a progress bar, and
// the report copied to the clipboard (asking first while findings are unassessed). Everything
// typed lives while the page is open: leaving the page or closing the window with anything
// entered asks first (the router's leave guard), and so does the reset of the app bar. While the
// catalogue holds no checklist the page shows only a progress indicator.
PageScaffold {
    id: page

    property string itemId
    property alias model: checklist
    readonly property alias dialog: unassessedDialog
    readonly property alias resetDialog: resetDialog
    readonly property alias flick: flick
    readonly property color accent: checklist.ready ? checklist.accent : Theme.primary
    readonly property color assistantsAccent: "#E67E22"

    // Copies the report in `language`, asking first while findings are unassessed.
    function copyEpicrisis(language) {
        if (!checklist.ready)
            return
        const count = checklist.unassessedCount
        if (count > 0)
            unassessedDialog.ask(checklist.unassessedDialogBody(count, language), language)
        else
            checklist.copyReport(language)
    }

    // Clears every answer, asking first while anything is entered.
    function resetAll() {
        if (checklist.holdsWork)
            resetDialog.open()
        else
            checklist.reset()
    }

    title: checklist.title
    fullWidth: true
    LeaveGuard.holdsWork: checklist.holdsWork
    appBar.visible: checklist.ready

    actions: [
        AccentIconButton {
            objectName: "resetButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            compact: true
            iconName: "refresh"
            accent: page.assistantsAccent
            tooltip: TranslationNotifier.t("assistantUi.resetAll", page.lang)
            onClicked: page.resetAll()
        },
        AccentIconButton {
            objectName: "backToAssistantsButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            compact: true
            iconName: "medical_services"
            accent: page.assistantsAccent
            tooltip: TranslationNotifier.t("assistantUi.backToAssistants", page.lang)
            onClicked: AppRouter.go("/assistants")
        }
    ]

    ChecklistScreenModel {
        id: checklist
        checklistId: page.itemId
        lang: page.lang
        onCopied: (message) => SnackBar.show(message)
    }

    UnassessedItemsDialog {
        id: unassessedDialog
        objectName: "unassessedDialog"
        onConfirmed: checklist.copyReport(lang)
    }

    QuestionDialog {
        id: resetDialog
        objectName: "resetDialog"
        namePrefix: "resetDialog"
        destructive: true
        title: TranslationNotifier.t("assistantUi.resetDialogTitle", page.lang)
        body: TranslationNotifier.t("assistantUi.resetDialogBody", page.lang)
        cancelText: TranslationNotifier.t("ui.cancel", page.lang)
        confirmText: TranslationNotifier.t("assistantUi.resetDialogConfirm", page.lang)
        onConfirmed: checklist.reset()
    }

    BusyIndicator {
        objectName: "checklistProgress"
        anchors.centerIn: parent
        visible: !checklist.ready
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        visible: checklist.ready
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: summary.implicitHeight + 24
            color: Theme.page
            z: 1

            ChecklistSummaryBar {
                id: summary
                objectName: "summaryBar"
                width: Math.min(parent.width - 32, 800)
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                screenModel: checklist
                lang: page.lang
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }

        Flickable {
            id: flick
            objectName: "checklistFlick"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Keeps the item with the keyboard focus in view, clear of the copy button.
            function reveal(item) {
                const top = item.mapToItem(content, 0, 0).y
                if (top < contentY)
                    contentY = Math.max(0, top - 16)
                else if (top + item.height > contentY + height)
                    contentY = Math.min(contentHeight - height, top + item.height - height + 88)
            }
            Connections {
                target: page.Window.window
                function onActiveFocusItemChanged() {
                    const item = page.Window.activeFocusItem
                    if (item && flick.contentItem && item !== flick && flick.isAncestorOf(item))
                        flick.reveal(item)
                }
            }
            function isAncestorOf(item) {
                for (let p = item; p; p = p.parent) {
                    if (p === flick.contentItem)
                        return true
                }
                return false
            }

            ColumnLayout {
                id: content
                width: flick.width
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: false
                    Layout.preferredWidth: Math.min(flick.width - 32, 800)
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 16
                    spacing: 12

                    Rectangle {
                        objectName: "checklistImageBox"
                        visible: checklist.imageUrl.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 180
                        radius: 12
                        color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.08)
                        Image {
                            objectName: "checklistImage"
                            anchors.fill: parent
                            source: checklist.imageUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            clip: true
                        }
                        // Rounds the corners: a ring in the page colour whose inner edge has the
                        // box's radius.
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -6
                            radius: parent.radius + 6
                            color: "transparent"
                            border.width: 6
                            border.color: Theme.page
                        }
                    }

                    Rectangle {
                        objectName: "subtitleBox"
                        Layout.fillWidth: true
                        Layout.preferredHeight: subtitleText.implicitHeight + 24
                        radius: 12
                        color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.10)
                        Text {
                            id: subtitleText
                            objectName: "checklistSubtitle"
                            x: 14
                            y: 12
                            width: parent.width - 28
                            text: checklist.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: Theme.accentText(page.accent)
                        }
                    }

                    ChecklistReportHeader {
                        objectName: "reportHeaderCard"
                        visible: checklist.headerFields.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        screenModel: checklist
                        lang: page.lang
                    }

                    Repeater {
                        model: checklist
                        delegate: ColumnLayout {
                            id: entry
                            required property string itemId
                            required property string title
                            required property var hints
                            required property string answer
                            required property string normalSentence
                            required property string pathologicalText
                            required property string sectionLabel

                            Layout.fillWidth: true
                            spacing: 0

                            RowLayout {
                                objectName: "sectionHeader"
                                visible: entry.sectionLabel.length > 0
                                Layout.fillWidth: true
                                Layout.topMargin: 20 - 12
                                Layout.bottomMargin: 8
                                spacing: 10
                                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }
                                Text {
                                    Layout.maximumWidth: content.width * 0.6
                                    text: entry.sectionLabel
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignHCenter
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: Theme.primary
                                }
                                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }
                            }

                            ChecklistItemCard {
                                objectName: "checklistItem_" + entry.itemId
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                                screenModel: checklist
                                lang: page.lang
                                itemId: entry.itemId
                                title: entry.title
                                hints: entry.hints
                                answer: entry.answer
                                normalSentence: entry.normalSentence
                                pathologicalText: entry.pathologicalText
                            }
                        }
                    }

                    ChecklistReferenceCard {
                        objectName: "referenceCard"
                        visible: checklist.referenceUrl.length > 0
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        lang: page.lang
                        reference: checklist.reference
                        url: checklist.referenceUrl
                    }
                }

                SiteFooter {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    lang: page.lang
                }

                // Room under the footer, so that the copy button never hides its last line.
                Item { Layout.preferredHeight: 80 }
            }
        }
    }

    AbstractButton {
        id: copyButton
        objectName: "copyEpicrisisButton"
        visible: checklist.ready
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        z: 5
        padding: 0
        leftPadding: 18
        rightPadding: 20
        implicitHeight: 52
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: TranslationNotifier.t("assistantUi.copyEpicrisis", page.lang)
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: page.copyEpicrisis(page.lang)

        background: Rectangle {
            radius: 16
            color: page.accent
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "white"
                opacity: copyButton.pressed ? 0.18 : (copyButton.hovered ? 0.08 : 0)
            }
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: -3
                radius: parent.radius
                color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : 0.18)
            }
            FocusRing { target: copyButton; cornerRadius: 16 }
        }
        contentItem: Row {
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "content_paste"
                size: 20
                color: Theme.filledText(page.accent)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: copyButton.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.filledText(page.accent)
            }
        }
    }
}
