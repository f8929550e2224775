import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The wizard's literature source, fixed under the walk: the label, the reference as stored on one
// line, and the open icon; a tap opens the address in the system browser.
AbstractButton {
    id: strip

    property string lang: TranslationNotifier.lang
    property string reference
    property string url

    implicitHeight: 56
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Link
    Accessible.name: TranslationNotifier.t("assistantUi.medicalReference", lang)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: UriHelper.launchWithFallback(url, strip, UriHelper.ExternalApplication)

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    FocusRing { target: strip; cornerRadius: 0; gap: -3 }

    background: Rectangle {
        color: strip.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06) : Theme.surface
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    contentItem: Item {
        Row {
            x: Math.max(16, (strip.width - 1200) / 2 + 16)
            width: Math.min(strip.width, 1200) - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "verified"
                size: 20
                color: Theme.primary
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20 - 18 - 20
                Text {
                    width: parent.width
                    text: TranslationNotifier.t("assistantUi.medicalReference", strip.lang)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Text {
                    objectName: "wizardReferenceText"
                    width: parent.width
                    text: strip.reference
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.underline: true
                    color: Theme.textSecondary
                }
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "open_in_new"
                size: 18
                color: Theme.primary
            }
        }
    }
}
