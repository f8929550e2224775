pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The patient profile card: the six conditions, the renal function and the Child-Pugh class
// through the profile's own dialogs, the drug-list filter switch and clearing. Every control
// calls the profile at once; the card shows what the profile publishes.
SettingsCard {
    id: card

    property string lang: TranslationNotifier.lang
    readonly property var profile: PatientProfileNotifier.profile
    readonly property bool hasConditions: profile.conditions.length > 0
    readonly property color purple: "#6B46C1"

    function text(key) {
        return ProfileLabels.text(key, lang)
    }

    objectName: "patientProfileCard"

    ProfileValueSheets { id: sheets }

    RowLayout {
        width: parent.width
        spacing: 8
        CardHeader {
            Layout.fillWidth: true
            iconName: "location_history_rounded"
            accent: card.purple
            title: card.text("profile.title")
        }
        PlainTextButton {
            objectName: "clearProfileButton"
            visible: card.hasConditions
            flat: true
            text: card.text("profile.clear")
            onClicked: PatientProfileNotifier.clearProfile()
        }
    }

    Item { width: 1; height: 6 }
    Text {
        width: parent.width
        text: card.text("profile.description")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.35
        font.pixelSize: Theme.bodySmallSize
        color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.7)
    }

    Item { width: 1; height: 12 }
    Flow {
        objectName: "conditionChips"
        width: parent.width
        spacing: 8
        Repeater {
            model: SettingsScreenTexts.conditionNames
            ProfileChip {
                required property string modelData
                objectName: "conditionChip_" + modelData
                label: ProfileLabels.patientConditionLabel(modelData, card.lang)
                selected: card.profile.conditions.indexOf(modelData) >= 0
                onSelectRequested: PatientProfileNotifier.toggle(modelData)
            }
        }
    }

    Item { width: 1; height: 12 }
    // The value goes under the label when both do not fit on one line: it is never cut, so the
    // stage at its end stays readable on narrow windows.
    GridLayout {
        id: renalRow
        objectName: "renalRow"
        readonly property real neededWidth: renalLabel.implicitWidth + columnSpacing
            + (renalValueButton.visible ? renalValueButton.implicitWidth : enterRenalValueButton.implicitWidth)
        width: parent.width
        columns: neededWidth > width ? 1 : 2
        columnSpacing: 8
        rowSpacing: 4
        Label {
            id: renalLabel
            Layout.fillWidth: true
            text: card.text("profile.renalFunction")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textPrimary
        }
        PlainTextButton {
            id: enterRenalValueButton
            objectName: "enterRenalValueButton"
            visible: !card.profile.hasRenalFunction
            text: card.text("profile.enterValue")
            onClicked: sheets.showRenalFunctionSheet(card.lang, "egfr", undefined)
        }
        PlainTextButton {
            id: renalValueButton
            objectName: "renalValueButton"
            visible: card.profile.hasRenalFunction
            flat: true
            Layout.maximumWidth: renalRow.width
            text: card.profile.hasRenalFunction
                  ? ProfileLabels.renalFunctionLabel(card.profile.renalValue, card.profile.renalMeasure, card.lang)
                  : ""
            onClicked: PatientProfileNotifier.clearRenalFunction()
        }
    }

    Item { width: 1; height: 8 }
    RowLayout {
        objectName: "childPughRow"
        width: parent.width
        spacing: 6
        Label {
            Layout.fillWidth: true
            text: card.text("profile.childPugh")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textPrimary
        }
        Repeater {
            model: SettingsScreenTexts.childPughClasses
            ProfileChip {
                required property var modelData
                objectName: "childPughChip_" + modelData.value
                compact: true
                label: modelData.label
                selected: card.profile.childPugh === modelData.value
                onSelectRequested: selected => PatientProfileNotifier.setChildPugh(selected ? modelData.value : "")
            }
        }
    }

    Item { width: 1; height: 8; visible: filterRow.visible }
    RowLayout {
        id: filterRow
        objectName: "filterListsRow"
        visible: card.hasConditions
        width: parent.width
        spacing: 8
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                width: parent.width
                text: card.text("profile.filterLists")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyMediumSize
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: card.text("profile.filterListsNote")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySmallSize
                color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.65)
            }
        }
        SettingsSwitch {
            objectName: "filterListsSwitch"
            isOn: PatientProfileFiltersNotifier.enabled
            Accessible.name: card.text("profile.filterLists")
            onFlipped: on => PatientProfileFiltersNotifier.setEnabled(on)
        }
    }
}
