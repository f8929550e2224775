import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// Stands for a page whose screen has not been built yet.
PageScaffold {
    id: placeholder
    property string pageTitle
    property string detail
    title: pageTitle

    AppCard {
        anchors.fill: parent
        anchors.margins: 16
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 8
            Icon { Layout.alignment: Qt.AlignHCenter; name: "construction"; size: 40; color: Theme.textSecondary }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: placeholder.pageTitle
                font.pixelSize: Theme.titleLargeSize; font.weight: Font.Bold
                color: Theme.textPrimary
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                visible: placeholder.detail.length > 0
                text: placeholder.detail
                color: Theme.textSecondary
            }
        }
    }
}
