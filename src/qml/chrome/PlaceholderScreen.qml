import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// Stands for a page whose screen has not been built yet: the shared chrome around a card that
// names the page, the footer, and the bottom navigation on the main sections.
PageScaffold {
    id: placeholder
    property string pageTitle
    property string detail
    // The location the page was opened at (the top of the stack when it is created).
    property string openedAt

    title: pageTitle
    fullWidth: true
    navPath: NavDestinations.isSectionPath(openedAt) ? openedAt : ""

    Component.onCompleted: openedAt = AppRouter.location.split("?")[0]

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: page
            width: parent.width
            readonly property real cardHeight: Math.max(220, placeholder.height - 260)

            PageMaxWidth {
                width: parent.width
                implicitHeight: card.height + 32

                AppCard {
                    id: card
                    x: 16
                    y: 16
                    width: parent.width - 32
                    height: page.cardHeight

                    ColumnLayout {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        spacing: 8
                        Icon {
                            Layout.alignment: Qt.AlignHCenter
                            name: "construction"
                            size: 40
                            color: Theme.textSecondary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: placeholder.pageTitle
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.titleLargeSize
                            font.weight: Font.Bold
                            color: Theme.textPrimary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WrapAnywhere
                            visible: placeholder.detail.length > 0
                            text: placeholder.detail
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            SiteFooter {
                width: parent.width
                lang: placeholder.lang
            }
        }
    }
}
