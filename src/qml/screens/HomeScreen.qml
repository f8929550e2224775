import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

PageScaffold {
    title: "Clinova"

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16; y: 16
            width: parent.width - 32
            spacing: 12

            AppCard {
                Layout.fillWidth: true
                implicitHeight: 120
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 16
                    Rectangle {
                        width: 64; height: 64; radius: 18
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                        Icon { anchors.centerIn: parent; name: "medical_services_outlined"; size: 34; color: Theme.primary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label { text: "Clinova"; font.pixelSize: 22; font.weight: Font.Bold; color: Theme.textPrimary }
                        Label { text: AppRouter.location; color: Theme.textSecondary; font.pixelSize: Theme.bodySmallSize }
                    }
                }
            }
        }
    }
}
