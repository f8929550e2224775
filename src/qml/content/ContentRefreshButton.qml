import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Refreshes the content catalogue by hand: a spinner while the refresh runs, then a snack bar
// that says whether new content came, nothing changed, or the refresh failed.
Item {
    id: refreshButton

    property string lang: TranslationNotifier.lang
    property bool compact: true
    readonly property bool refreshing: task.running

    implicitWidth: refreshing ? 36 : accent.implicitWidth
    implicitHeight: 34

    function refresh() {
        task.start()
    }

    ContentRefreshTask {
        id: task
        lang: refreshButton.lang
        onFinished: message => SnackBar.show(message)
    }

    AccentIconButton {
        id: accent
        objectName: "refreshButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !refreshButton.refreshing
        iconName: "refresh_rounded"
        accent: "#2c7a7b"
        compact: true
        tooltip: TranslationNotifier.tFallback("ui.refreshContent", "İçeriği Yenile", refreshButton.lang)
        onClicked: refreshButton.refresh()
    }

    Item {
        objectName: "refreshSpinner"
        visible: refreshButton.refreshing
        x: 1
        width: 34
        height: 34
        anchors.verticalCenter: parent.verticalCenter
        BusyIndicator {
            anchors.fill: parent
            anchors.margins: 9
            padding: 0
            running: refreshButton.refreshing
        }
    }
}
