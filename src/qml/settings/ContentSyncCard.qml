pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The content sync card: the content version in use, the last and the next check, the error of
// the last check, and a button that checks at once through the refresh dialog. A spinner stands
// in for the button while any check runs.
SettingsCard {
    id: card

    property string lang: TranslationNotifier.lang
    readonly property alias model: sync
    readonly property color accent: "#2B6CB0"
    // The refresh dialog while it is open.
    property ContentRefreshDialog dialog: null

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }
    // Opens the dialog, which starts the check.
    function checkNow() {
        dialog = dialogComponent.createObject(card, { lang: card.lang })
        dialog.openAndCheck()
    }

    objectName: "contentSyncCard"

    ContentSyncCardModel {
        id: sync
        lang: card.lang
    }

    Component {
        id: dialogComponent
        ContentRefreshDialog {}
    }

    RowLayout {
        width: parent.width
        spacing: 12
        CardHeader {
            Layout.fillWidth: true
            iconName: "cloud_sync_rounded"
            accent: card.accent
            title: sync.title
        }
        BusyIndicator {
            objectName: "syncSpinner"
            visible: sync.loading
            running: visible
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            padding: 0
        }
        ToolButton {
            id: checkButton
            objectName: "checkNowButton"
            visible: !sync.loading
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            padding: 0
            focusPolicy: Qt.TabFocus
            Accessible.name: sync.checkNowText
            contentItem: Icon { name: "refresh_rounded"; size: 18; color: card.accent }
            // A click opens the refresh dialog, under whose dimming the button never hears the
            // pointer leave, and hides the button while the check runs: its tooltip stays hidden
            // from the click until the pointer leaves the shown button.
            property bool tipDismissed: false
            onHoveredChanged: if (!hovered && visible) tipDismissed = false
            onClicked: {
                tipDismissed = true
                card.checkNow()
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            PlainTextToolTip {
                visible: checkButton.hovered && !checkButton.tipDismissed
                text: sync.checkNowText
            }
            FocusRing { target: checkButton; cornerRadius: checkButton.height / 2; gap: -2 }
        }
    }

    Item { width: 1; height: sync.rows.length > 0 ? 14 : 8 }
    Rectangle {
        objectName: "syncDetails"
        visible: sync.rows.length > 0
        width: parent.width
        height: visible ? details.implicitHeight + 20 : 0
        radius: 10
        color: card.tint(card.accent, Theme.dark ? 0.08 : 0.05)
        border.width: 1
        border.color: card.tint(card.accent, 0.15)

        Column {
            id: details
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 6
            Repeater {
                model: sync.rows
                RowLayout {
                    id: syncRow
                    required property var modelData
                    objectName: "syncRow_" + modelData.icon
                    width: details.width
                    spacing: 6
                    Icon {
                        name: syncRow.modelData.icon
                        size: 13
                        color: card.tint(card.accent, 0.7)
                    }
                    Text {
                        text: syncRow.modelData.label + ":  "
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: card.tint(Theme.surfaceForeground, 0.5)
                    }
                    Text {
                        objectName: "syncRowValue"
                        Layout.fillWidth: true
                        text: syncRow.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: card.tint(Theme.surfaceForeground, 0.85)
                    }
                }
            }
        }
    }
    Text {
        objectName: "syncStatusLine"
        visible: sync.rows.length === 0
        width: parent.width
        text: sync.statusLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.colors.onBackground
    }

    Item { width: 1; height: 10; visible: errorBox.visible }
    CardErrorBox {
        id: errorBox
        objectName: "syncError"
        width: parent.width
        text: sync.errorText
    }
}
