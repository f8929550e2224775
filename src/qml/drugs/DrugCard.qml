import QtQuick
import Clinova

// The card of one drug in the drug list, in its category colour: a coloured left edge, the
// medication tile, the generic name (with the first brand name in a pill), subcategory and
// category, and the indications on at most two lines. Pressing shrinks it slightly; a completed
// tap runs `tapped`, as do Enter and Space once Tab has brought the focus (with its ring) to it.
Item {
    id: card

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: genericName
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    Keys.onSpacePressed: tapped()
    FocusRing { target: card; cornerRadius: 12 }

    property string genericName
    property string firstBrand
    property string details
    property string indications
    property color accent: Theme.primary

    signal tapped()

    implicitHeight: column.implicitHeight + 24

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    scale: mouse.pressed ? 0.965 : 1.0
    Behavior on scale { NumberAnimation { duration: mouse.pressed ? 80 : 160; easing.type: Easing.InOutQuad } }

    Rectangle {
        visible: !Theme.dark
        anchors.fill: frame
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: frame.radius
        color: Qt.rgba(0, 0, 0, mouse.containsMouse ? 0.09 : 0.05)
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: Theme.card
        border.width: 1
        border.color: mouse.containsMouse ? card.tint(card.accent, 0.5) : Theme.cardBorder
        clip: true

        Rectangle {
            width: 4
            height: parent.height
            color: card.accent
        }

        Row {
            x: 16
            y: 12
            width: parent.width - 28
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: card.tint(card.accent, Theme.dark ? 0.18 : 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: "medication"
                    size: 22
                    color: card.accent
                }
            }

            Column {
                id: column
                width: parent.width - 40 - 12 - 22 - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Row {
                    width: parent.width
                    spacing: 8
                    Text {
                        id: nameText
                        objectName: "drugName"
                        width: Math.min(implicitWidth, parent.width - (brandPill.visible ? brandPill.width + 8 : 0))
                        text: card.genericName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: Theme.textPrimary
                    }
                    Rectangle {
                        id: brandPill
                        objectName: "brandPill"
                        visible: card.firstBrand.length > 0
                        anchors.verticalCenter: nameText.verticalCenter
                        width: Math.min(140, brandText.implicitWidth + 12)
                        height: 18
                        radius: 9
                        color: card.tint(card.accent, Theme.dark ? 0.18 : 0.10)
                        Text {
                            id: brandText
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 6
                            text: card.firstBrand
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: Theme.accentText(card.accent)
                        }
                    }
                }
                Text {
                    objectName: "drugDetails"
                    width: parent.width
                    text: card.details
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.accentText(card.accent)
                }
                Text {
                    objectName: "drugIndications"
                    width: parent.width
                    text: card.indications
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 22
                color: card.tint(Theme.textPrimary, 0.4)
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
