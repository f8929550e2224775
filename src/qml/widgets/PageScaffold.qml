import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// A page of the application: app bar (back button when the router can pop, title, actions)
// over the page background, with the content centred in a column of at most 1200 px.
Page {
    id: scaffold
    property alias actions: actionRow.data
    default property alias content: body.data

    background: Rectangle { color: Theme.page }

    header: Rectangle {
        implicitHeight: 56
        color: Theme.appBarBackground
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.divider }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Math.max(8, (parent.width - Theme.maxContentWidth) / 2)
            anchors.rightMargin: Math.max(8, (parent.width - Theme.maxContentWidth) / 2)
            spacing: 4

            ToolButton {
                objectName: "backButton"
                visible: AppRouter.canPop
                contentItem: Icon { name: "arrow_back"; color: Theme.appBarForeground; size: 22 }
                onClicked: AppRouter.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppRouter.canPop ? 0 : 8
                text: scaffold.title
                elide: Text.ElideRight
                font.pixelSize: Theme.appBarTitleSize
                font.weight: Font.Bold
                color: Theme.appBarForeground
            }
            Row {
                id: actionRow
                spacing: 2
            }
            PatientProfileIndicator { objectName: "patientProfileIndicator"; lang: Tr.lang }
            ToolButton {
                objectName: "themeToggle"
                contentItem: Icon { name: Theme.dark ? "light_mode" : "dark_mode"; color: Theme.appBarForeground; size: 22 }
                onClicked: ThemeProvider.toggle()
            }
        }
    }

    Item {
        id: body
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.maxContentWidth)
    }
}
