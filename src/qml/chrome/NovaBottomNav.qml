pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The bottom navigation between the main sections. The item whose path equals `currentPath`
// is selected; a tap on another item goes to its section (the location is replaced).
Rectangle {
    id: nav

    property string currentPath
    property string lang: TranslationNotifier.lang

    readonly property var items: NavDestinations.items(IosCalculatorGateProvider.active, MarketProductsEnabledNotifier.enabled,
                                                       lang)

    implicitHeight: 66
    color: Theme.surface

    // The soft shadow cast upwards, and the top border.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, Theme.dark ? 0.28 : 0.06) }
        }
    }
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 0.5
        color: Theme.divider
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: nav.items
            delegate: AbstractButton {
                id: item
                required property var modelData
                required property int index
                readonly property bool selected: modelData.path === nav.currentPath
                // The label on one line: the tooltip and the accessibility label.
                readonly property string tooltipText: modelData.tooltip

                objectName: "navItem_" + modelData.path
                width: nav.width / Math.max(1, nav.items.length)
                height: nav.height
                padding: 0
                hoverEnabled: true
                focusPolicy: Qt.TabFocus

                Accessible.role: Accessible.Button
                Accessible.name: tooltipText
                Accessible.selectable: true
                Accessible.selected: selected
                PlainTextToolTip {
                    visible: item.hovered
                    text: item.tooltipText
                }

                onClicked: {
                    if (modelData.path !== nav.currentPath)
                        AppRouter.go(modelData.path)
                }

                background: Rectangle {
                    color: item.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04)
                                        : "transparent"
                }

                contentItem: Item {
                    Rectangle {
                        objectName: "navPill"
                        y: 5
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 28
                        width: item.selected ? 48 : 34
                        radius: 14
                        color: item.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                             : "transparent"
                        Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }

                        Icon {
                            anchors.centerIn: parent
                            name: item.selected ? item.modelData.selectedIcon : item.modelData.icon
                            size: item.selected ? 21 : 20
                            color: item.selected
                                   ? Theme.primary
                                   : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.58)
                        }
                    }

                    WordFitText {
                        objectName: "navLabel"
                        // 2 px under the 28 px pill that starts 5 px from the top; its lines stand
                        // 1.05 times the font size apart, so that a second line stays clear of the
                        // window's edge.
                        y: 35
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 2
                        anchors.rightMargin: 2
                        text: item.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        lineHeight: font.pixelSize * 1.05
                        lineHeightMode: Text.FixedHeight
                        // Words are never broken: a long one makes the label smaller.
                        maxPixelSize: 11
                        minPixelSize: 8
                        font.letterSpacing: -0.05
                        font.weight: item.selected ? Font.ExtraBold : Font.Bold
                        color: item.selected
                               ? Theme.primary
                               : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.70)
                    }
                }
            }
        }
    }
}
