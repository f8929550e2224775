pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The walk through one diagnostic wizard: one question at a time until an answer ends the walk,
// then its conclusion with the path taken. The walk lives in the page only. Backspace or Alt+Left
// steps back while the walk can go back; the arrow keys move between the answers.
PageScaffold {
    id: page

    // The wizard id of the route.
    property string itemId
    readonly property alias walk: walkModel
    readonly property bool walking: walkModel.view === "question" || walkModel.view === "conclusion"
    readonly property color accent: walkModel.accent.length > 0 ? walkModel.accent : Theme.primary

    title: walkModel.title
    fullWidth: true
    focus: true
    background: Rectangle { color: Theme.dark ? Theme.surface : "#F4F6F9" }
    appBar.visible: walking
    appBar.backgroundColor: Theme.surface
    appBar.titleItem: titleColumn
    appBar.leadingItem: backButton
    appBar.bottomItem: progressStrip

    actions: [
        AccentIconButton {
            objectName: "wizardRestartAction"
            visible: walkModel.canGoBack
            compact: true
            iconName: "restart_alt"
            accent: "#E67E22"
            tooltip: TranslationNotifier.t("assistantUi.restart", page.lang)
            onClicked: walkModel.restart()
        },
        AccentIconButton {
            objectName: "wizardBackToListAction"
            compact: true
            iconName: "medical_services"
            accent: "#E67E22"
            tooltip: TranslationNotifier.t("assistantUi.backToAssistants", page.lang)
            onClicked: AppRouter.go("/assistants")
        }
    ]

    // Every question and every conclusion opens with the focus on its card, where its ring shows.
    function focusStep() {
        if (walkModel.view === "question")
            questionView.focusQuestion()
        else if (walkModel.view === "conclusion")
            conclusionView.focusVerdict()
    }

    Keys.onPressed: event => {
        const back = event.key === Qt.Key_Backspace
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))
        if (back && page.walking && walkModel.canGoBack) {
            walkModel.goBack()
            event.accepted = true
        }
    }

    WizardScreenModel {
        id: walkModel
        objectName: "wizardWalk"
        wizardId: page.itemId
        lang: page.lang
        onWalkChanged: {
            body.contentY = 0
            focusTimer.restart()
        }
    }

    // After the frame that shows the new step.
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: page.focusStep()
    }

    // Steps back through the walk while it can go back; otherwise the app bar's usual back button.
    BackButton {
        id: backButton
        objectName: "wizardBackButton"
        label: TranslationNotifier.t(walkModel.canGoBack ? "assistantUi.goBack" : "ui.back",
                                     page.lang)
        visible: walkModel.canGoBack || AppRouter.canGoBack
        onClicked: walkModel.canGoBack ? walkModel.goBack() : AppRouter.back()
    }

    Column {
        id: titleColumn
        width: Math.min(Math.max(titleLabel.implicitWidth, subtitleLabel.implicitWidth), page.appBar.titleRoom)
        Label {
            id: titleLabel
            objectName: "wizardTitle"
            width: Math.min(implicitWidth, titleColumn.width)
            text: walkModel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.appBarForeground
        }
        Label {
            id: subtitleLabel
            objectName: "wizardSubtitle"
            width: Math.min(implicitWidth, titleColumn.width)
            text: walkModel.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }

    WizardProgressStrip {
        id: progressStrip
        walk: walkModel
        accent: page.accent
        lang: page.lang
    }

    // No wizard in the catalogue: only a progress indicator.
    BusyIndicator {
        objectName: "wizardProgressIndicator"
        anchors.centerIn: parent
        visible: walkModel.view === "noWizard"
        running: visible
    }

    // The current node is not among the wizard's nodes (the same Turkish text in every language).
    Text {
        objectName: "wizardMissingNode"
        anchors.centerIn: parent
        visible: walkModel.view === "missingNode"
        text: "Düğüm bulunamadı"
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: Theme.textPrimary
    }

    ColumnLayout {
        anchors.fill: parent
        visible: page.walking
        spacing: 0

        Flickable {
            id: body
            objectName: "wizardBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: bodyColumn
                width: Math.min(600, body.width)
                x: (body.width - width) / 2
                topPadding: 16
                spacing: 16

                WizardQuestionView {
                    id: questionView
                    x: 16
                    width: bodyColumn.width - 32
                    visible: walkModel.view === "question"
                    focus: visible
                    walk: walkModel
                    accent: page.accent
                    lang: page.lang
                }

                WizardConclusionView {
                    id: conclusionView
                    x: 16
                    width: bodyColumn.width - 32
                    visible: walkModel.view === "conclusion"
                    focus: visible
                    walk: walkModel
                    accent: page.accent
                    lang: page.lang
                }

                SiteFooter {
                    width: bodyColumn.width
                    lang: page.lang
                }
            }
        }

        WizardSourceStrip {
            objectName: "wizardSourceStrip"
            Layout.fillWidth: true
            visible: walkModel.showsSource
            lang: page.lang
            reference: walkModel.reference
            url: walkModel.referenceUrl
        }
    }
}
