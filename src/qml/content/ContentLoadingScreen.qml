import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// Stands in place of every page until the content catalogue holds its first value.
Rectangle {
    id: screen
    color: Theme.page

    property string lang: TranslationNotifier.lang

    readonly property bool failed: ContentCatalogNotifier.hasError && !ContentCatalogNotifier.hasValue
    readonly property bool loadingView: ContentCatalogNotifier.loading && !ContentCatalogNotifier.hasValue

    ColumnLayout {
        visible: screen.loadingView
        anchors.centerIn: parent
        spacing: 16

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72; height: 72; radius: 24
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
            Icon { anchors.centerIn: parent; name: "medical_services_outlined"; size: 36; color: Theme.primary }
        }
        BusyIndicator { Layout.alignment: Qt.AlignHCenter; implicitWidth: 32; implicitHeight: 32; running: screen.loadingView }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: TranslationNotifier.t("ui.content.loadingTitle", screen.lang)
            textFormat: Text.PlainText
            font.pixelSize: 15; font.weight: Font.Medium
            color: Theme.textPrimary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: TranslationNotifier.t("ui.content.loadingSubtitle", screen.lang)
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textSecondary
        }

        // The first download's progress, once the missing chunks are known.
        ColumnLayout {
            objectName: "contentDownloadProgress"
            Layout.alignment: Qt.AlignHCenter
            visible: ContentCatalogNotifier.downloadChunksTotal > 0
            spacing: 6

            ProgressBar {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                from: 0
                to: Math.max(1, ContentCatalogNotifier.downloadChunksTotal)
                value: ContentCatalogNotifier.downloadChunksReceived
            }
            Label {
                objectName: "contentDownloadProgressText"
                Layout.alignment: Qt.AlignHCenter
                text: ContentCatalogNotifier.downloadProgressText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
    }

    ColumnLayout {
        visible: screen.failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 12

        Icon { Layout.alignment: Qt.AlignHCenter; name: "wifi_off"; size: 52; color: Theme.textSecondary }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: TranslationNotifier.t("ui.content.connectionError", screen.lang)
            textFormat: Text.PlainText
            font.pixelSize: 18; font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Label {
            objectName: "contentLoadError"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.5
            font.pixelSize: 13
            color: Theme.textPrimary
            text: screen.failed ? ContentCatalogNotifier.errorMessage() : ""
            textFormat: Text.PlainText
        }
        FilledIconButton {
            objectName: "contentLoadRetry"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            iconName: "refresh"
            text: TranslationNotifier.t("ui.retry", screen.lang)
            onClicked: ContentCatalogNotifier.retry()
        }
    }
}
