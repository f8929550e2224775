import QtQuick
import Clinova
import Clinova.Core

// The common actions of the app bar, in this order: the screen's own extra actions, the patient
// profile indicator, content refresh, theme switch, settings, the language selector and a
// 4 px gap. On narrow windows the profile pill shows its icon alone and refresh, theme, settings
// and language fold into one menu button, so that the page's title keeps its room.
Row {
    id: actions

    property string lang: TranslationNotifier.lang
    default property alias extraActions: extraRow.data
    // False: only the extra actions.
    property alias showCommon: commonRow.visible
    // Narrow windows: the profile pill shows its icon alone and the other common actions stand in
    // a menu, so the title keeps its room.
    property bool narrow: false

    spacing: 2

    Row {
        id: extraRow
        objectName: "extraActions"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
    }

    Row {
        id: commonRow
        objectName: "commonActions"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        PatientProfileIndicator {
            objectName: "patientProfileIndicator"
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
            collapsed: actions.narrow
        }
        ContentRefreshButton {
            objectName: "contentRefreshButton"
            visible: !actions.narrow
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
            compact: true
        }
        ThemeToggleButton {
            visible: !actions.narrow
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
        }
        SettingsButton {
            visible: !actions.narrow
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
        }
        LangSelector {
            objectName: "langSelector"
            visible: !actions.narrow
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
            compact: true
            collapsible: true
        }
        CommonActionsMenu {
            objectName: "commonActionsMenu"
            visible: actions.narrow
            anchors.verticalCenter: parent.verticalCenter
            lang: actions.lang
        }
        Item {
            width: 4
            height: 1
        }
    }
}
