pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A dropdown of the dosing screens: label above, the choice in up to two lines. Choosing
// reports the index; the owner decides what is shown.
Column {
    id: control

    property string key
    property string label
    property var options: []
    property int currentIndex: 0
    readonly property alias combo: combo

    signal chosen(int index)

    spacing: 4

    Label {
        width: parent.width
        text: control.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    ComboBox {
        id: combo
        objectName: control.key
        width: parent.width
        model: control.options
        currentIndex: control.currentIndex
        Accessible.name: control.label
        onActivated: (index) => {
            control.chosen(index)
            currentIndex = Qt.binding(() => control.currentIndex)
        }

        contentItem: Label {
            leftPadding: 12
            rightPadding: combo.indicator ? combo.indicator.width : 12
            topPadding: 8
            bottomPadding: 8
            text: combo.displayText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.textPrimary
        }

        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: control.key + "_option_" + index
            width: combo.width
            highlighted: combo.highlightedIndex === index
            contentItem: Label {
                text: entry.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: entry.index === control.currentIndex ? Theme.primary : Theme.textPrimary
            }
        }

        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, 400)
    }
}
