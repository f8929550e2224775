import QtQuick
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The counts of a checklist over its progress bar: normal, pathological and unassessed chips,
// the assessed / total counter, and the bar, green until a finding is pathological, then orange.
ColumnLayout {
    id: bar

    required property ChecklistScreenModel screenModel
    required property string lang

    spacing: 8

    component SummaryChip: Row {
        property string iconName
        property int count
        property string label
        property color tone
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: parent.iconName
            size: 14
            color: parent.tone
        }
        Text {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: parent.count + " " + parent.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.accentText(parent.tone)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        SummaryChip {
            objectName: "normalChip"
            iconName: "check_circle"
            count: bar.screenModel.normalCount
            label: TranslationNotifier.t("assistantUi.normal", bar.lang)
            tone: Theme.dark ? "#81C784" : "#388E3C"
        }
        SummaryChip {
            objectName: "pathologicalChip"
            iconName: "cancel"
            count: bar.screenModel.pathologicalCount
            label: TranslationNotifier.t("assistantUi.pathological", bar.lang)
            tone: Theme.dark ? "#EF9A9A" : "#D32F2F"
        }
        SummaryChip {
            objectName: "unassessedChip"
            iconName: "help"
            count: bar.screenModel.unassessedCount
            label: TranslationNotifier.t("assistantUi.unassessed", bar.lang)
            tone: Theme.dark ? "#BDBDBD" : "#757575"
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "counterText"
            text: bar.screenModel.counterText
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
    }

    Rectangle {
        objectName: "progressTrack"
        Layout.fillWidth: true
        Layout.preferredHeight: 5
        radius: 2.5
        color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.10)

        Rectangle {
            objectName: "progressFill"
            width: parent.width * bar.screenModel.progress
            height: parent.height
            radius: parent.radius
            color: bar.screenModel.progressWarning ? "#FF9800" : "#4CAF50"
            Behavior on width { NumberAnimation { duration: 200 } }
        }
    }
}
