import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// Asks for a renal function value and what it measures. The field keeps what is typed into it as
// it is, and starts with a suggested value written on the side of every line the profile bands it
// by. `saved` carries a value above 0 and at most 300; anything else keeps the dialog open with an
// error under the field (a text that is no number with the request for a number, a
// thousands-grouped number with the request to write it without the separator). Cancelling or
// dismissing gives nothing. The dialog never changes the profile itself: its opener stores what it
// returns.
Dialog {
    id: dialog
    Overlay.modal: ModalDim {}
    property string lang: TranslationNotifier.lang
    // The value to start with (a number), or undefined for an empty field.
    property var suggested: undefined
    property string measure: "egfr"

    property string chosenMeasure: measure
    property string errorText: ""

    signal saved(real value, string measure)

    function save() {
        errorText = ProfileLabels.renalValueError(valueField.text, lang)
        if (errorText !== "")
            return
        saved(ProfileLabels.parseRenalValue(valueField.text, lang), chosenMeasure)
        close()
    }

    // One segment of the measure selector; the chosen one is filled.
    component Segment: PlainTextButton {
        property string value
        objectName: "measure_" + value
        flat: !highlighted
        font.capitalization: Font.MixedCase
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 32 : 420)
    title: ProfileLabels.text("profile.renalFunction", lang)
    header: PlainTextDialogTitle { text: dialog.title }
    onOpened: valueField.forceActiveFocus()

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 0

        Row {
            Segment {
                value: "egfr"
                highlighted: dialog.chosenMeasure === value
                onClicked: dialog.chosenMeasure = value
                text: ProfileLabels.text("profile.measureEgfr", dialog.lang)
            }
            Segment {
                value: "creatinineClearance"
                highlighted: dialog.chosenMeasure === value
                onClicked: dialog.chosenMeasure = value
                text: ProfileLabels.text("profile.crclShort", dialog.lang)
            }
        }

        Label {
            Layout.topMargin: 12
            text: ProfileLabels.text(dialog.chosenMeasure === "egfr" ? "profile.egfrUnit" : "profile.crclUnit", dialog.lang)
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySmallSize
            color: Theme.textSecondary
        }
        PlainTextField {
            id: valueField
            objectName: "renalValueField"
            refused: dialog.errorText !== ""
            Layout.fillWidth: true
            text: dialog.suggested === undefined ? "" : ProfileLabels.renalValueText(dialog.suggested, dialog.lang)
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: dialog.save()
        }
        Label {
            objectName: "renalValueError"
            Layout.fillWidth: true
            visible: dialog.errorText !== ""
            text: dialog.errorText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.bodySmallSize
            color: Theme.error
        }
        Label {
            Layout.topMargin: 10
            Layout.fillWidth: true
            text: ProfileLabels.text("profile.renalValueNote", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.bodySmallSize
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        PlainTextButton {
            objectName: "renalCancel"
            text: ProfileLabels.text("ui.cancel", dialog.lang)
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.reject()
        }
        PlainTextButton {
            objectName: "renalSave"
            Layout.rightMargin: 16
            text: ProfileLabels.text("ui.save", dialog.lang)
            highlighted: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.save()
        }
    }
}
