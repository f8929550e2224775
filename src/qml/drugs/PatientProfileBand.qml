pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The warning band of the patient profile on a drug: the band title, then for each concerned
// condition its findings (condition and tag) and the monograph sentences quoted under it. Red when
// a finding is a contraindication, orange otherwise; it takes no room when `band.visible` is false.
Rectangle {
    id: root

    // {visible, key, title, baseColor, textColor, conditions: [{findings: [{text, html}],
    //  excerpts: [{text, html}]}]}; `html` is escaped rich text made in C++.
    property var band: ({})

    readonly property color base: root.band.baseColor ?? "transparent"
    readonly property color ink: root.band.textColor ?? Theme.textPrimary

    objectName: root.band.key ?? "profileBand"
    visible: root.band.visible === true
    implicitHeight: visible ? content.implicitHeight + 24 : 0
    radius: 12
    color: Qt.rgba(base.r, base.g, base.b, Theme.dark ? 0.16 : 0.08)
    border.width: 1
    border.color: Qt.rgba(base.r, base.g, base.b, 0.45)

    Column {
        id: content
        x: 14
        y: 12
        width: root.width - 28
        spacing: 6

        Row {
            width: parent.width
            spacing: 8
            Icon {
                name: "manage_history"
                size: 20
                color: root.ink
            }
            Text {
                objectName: "bandTitle"
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                text: root.band.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.accentText(root.ink)
            }
        }

        Repeater {
            model: root.band.conditions ?? []
            delegate: Column {
                id: condition
                required property var modelData
                width: content.width
                spacing: 4

                Repeater {
                    model: condition.modelData.findings
                    delegate: Text {
                        required property var modelData
                        objectName: "bandFinding"
                        width: condition.width
                        wrapMode: Text.Wrap
                        textFormat: Text.RichText
                        text: modelData.html
                        font.pixelSize: 13
                    }
                }
                Repeater {
                    model: condition.modelData.excerpts
                    delegate: Text {
                        required property var modelData
                        objectName: "bandExcerpt"
                        x: 10
                        width: condition.width - 10
                        wrapMode: Text.Wrap
                        textFormat: Text.RichText
                        text: modelData.html
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
