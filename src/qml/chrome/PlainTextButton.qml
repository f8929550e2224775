import QtQuick
import QtQuick.Controls
import Clinova

// The application's text button: a rounded pill, filled when highlighted (in `fillColor`, the
// primary colour unless set, with its text in `fillTextColor`), outlined otherwise and bare when
// flat; its text in the case it is written (never the style's upper case) and shown as written,
// never read as markup (a translated or downloaded text may hold "<").
Button {
    id: control

    property color fillColor: Theme.primary
    property color fillTextColor: Theme.primaryForeground
    readonly property color foreground: !enabled ? Theme.textSecondary
        : highlighted ? fillTextColor : Theme.primary

    font.capitalization: Font.MixedCase
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.letterSpacing: 0
    leftPadding: 18
    rightPadding: 18
    topPadding: 8
    bottomPadding: 8
    implicitHeight: 40
    hoverEnabled: true

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { target: control; cornerRadius: control.height / 2 }

    contentItem: Label {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.foreground
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: !control.highlighted ? "transparent"
            : control.enabled ? control.fillColor
            : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.12)
        border.width: control.flat || control.highlighted ? 0 : 1.5
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, control.enabled ? 0.6 : 0.25)

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.highlighted ? "white" : Theme.primary
            opacity: !control.enabled ? 0 : control.pressed ? 0.16 : (control.hovered ? 0.08 : 0)
        }
    }
}
