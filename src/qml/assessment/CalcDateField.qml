import QtQuick
import QtQuick.Controls
import Clinova

// A read-only date text ("yyyy-MM-dd") with a calendar icon; a tap asks the form for the date
// picker with the row's range.
Column {
    id: control

    required property CalcFormField field

    spacing: 4

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    TextField {
        id: input
        objectName: "date_" + control.field.fieldId
        width: parent.width
        readOnly: true
        text: control.field.valueText
        rightPadding: calendarIcon.width + 20

        Icon {
            id: calendarIcon
            name: "calendar_today"
            size: 20
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.textSecondary
        }
        MouseArea {
            objectName: "dateTapArea_" + control.field.fieldId
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: control.field.pickDateRequested(control.field.dateFirst, control.field.dateLast, control.field.dateInitial)
        }
    }
}
