import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// Says that the downloaded content is not there yet (a first start that could not reach the
// server opens with the calculators alone) and offers to try again. Shown only in that state.
Rectangle {
    id: notice

    property string lang: TranslationNotifier.lang
    readonly property bool shown: ContentCatalogNotifier.hasValue && !ContentCatalogNotifier.hasContent

    objectName: "contentMissingNotice"
    visible: shown
    implicitHeight: shown ? column.implicitHeight + 28 : 0
    radius: Theme.cardRadius
    color: Theme.card
    border.width: 1
    border.color: Theme.cardBorder

    ContentRefreshTask {
        id: task
        lang: notice.lang
        onFinished: message => SnackBar.show(message)
    }

    // On narrow windows the button goes under the text.
    GridLayout {
        id: column
        readonly property bool narrow: notice.width < 520
        anchors.fill: parent
        anchors.margins: 14
        columns: narrow ? 2 : 3
        columnSpacing: 12
        rowSpacing: 10

        Icon {
            Layout.alignment: Qt.AlignTop
            name: "cloud_off"
            size: 24
            color: Theme.textSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: TranslationNotifier.t("ui.content.missingTitle", notice.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Label {
                Layout.fillWidth: true
                text: TranslationNotifier.t("ui.content.missingBody", notice.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
        Item {
            Layout.alignment: column.narrow ? Qt.AlignLeft : Qt.AlignVCenter
            Layout.column: column.narrow ? 1 : 2
            Layout.row: column.narrow ? 1 : 0
            implicitWidth: Math.max(retryButton.implicitWidth, 36)
            implicitHeight: retryButton.implicitHeight
            FilledIconButton {
                id: retryButton
                objectName: "contentMissingRetry"
                visible: !task.running
                iconName: "refresh"
                text: TranslationNotifier.t("ui.retry", notice.lang)
                onClicked: task.start()
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: task.running
                running: task.running
            }
        }
    }
}
