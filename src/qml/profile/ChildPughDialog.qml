import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// Asks for a Child-Pugh class. `saved` carries the chosen class ("a", "b" or "c"); cancelling or
// dismissing gives nothing. Its opener stores what it returns.
Dialog {
    id: dialog
    Overlay.modal: ModalDim {}
    property string lang: TranslationNotifier.lang
    // The class to start with, or "" for none.
    property string suggested: ""

    property string selected: suggested

    signal saved(string cls)

    // A class chip shows the class's upper-case name; tapping it selects it (a selected chip stays so).
    component ClassChip: PlainTextButton {
        property string cls
        objectName: "childPugh_" + cls
        text: cls.toUpperCase()
        flat: !highlighted
        font.capitalization: Font.MixedCase
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 32 : 420)
    title: ProfileLabels.text("profile.childPugh", lang)
    header: PlainTextDialogTitle { text: dialog.title }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 0

        Flow {
            Layout.fillWidth: true
            spacing: 8
            ClassChip { cls: "a"; highlighted: dialog.selected === cls; onClicked: dialog.selected = cls }
            ClassChip { cls: "b"; highlighted: dialog.selected === cls; onClicked: dialog.selected = cls }
            ClassChip { cls: "c"; highlighted: dialog.selected === cls; onClicked: dialog.selected = cls }
        }
        Label {
            Layout.topMargin: 10
            Layout.fillWidth: true
            text: ProfileLabels.text("profile.childPughNote", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.bodySmallSize
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        PlainTextButton {
            objectName: "childPughCancel"
            text: ProfileLabels.text("ui.cancel", dialog.lang)
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.reject()
        }
        PlainTextButton {
            objectName: "childPughSave"
            Layout.rightMargin: 16
            text: ProfileLabels.text("ui.save", dialog.lang)
            highlighted: true
            font.capitalization: Font.MixedCase
            enabled: dialog.selected !== ""
            onClicked: {
                dialog.saved(dialog.selected)
                dialog.close()
            }
        }
    }
}
