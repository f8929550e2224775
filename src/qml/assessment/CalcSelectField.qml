pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A dropdown over the field's options. The closed box shows the chosen label in up to two lines,
// the menu each label in up to four lines and is at most 360 high. Choosing reports the index;
// the model stores the option itself.
Column {
    id: control

    required property CalcFormField field
    // [{index, label}] in option order

    spacing: 4

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    ComboBox {
        id: combo
        objectName: "select_" + control.field.fieldId
        width: parent.width
        model: control.field.options
        textRole: "label"
        currentIndex: control.field.selectedIndex
        displayText: currentIndex >= 0 ? currentText : ""
        onActivated: (index) => {
            control.field.formModel.chooseOption(control.field.index, index)
            // The owner decides what is chosen: show its value again.
            currentIndex = Qt.binding(() => control.field.selectedIndex)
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
        }

        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "option_" + control.field.fieldId + "_" + index
            width: combo.width
            highlighted: combo.highlightedIndex === index
            contentItem: Label {
                text: entry.modelData.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: entry.index === control.field.selectedIndex ? Theme.primary : Theme.textPrimary
            }
        }

        // A flat box in the input colours: no shadow layer to draw for every dropdown of the page.
        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 48
            radius: Theme.inputRadius
            color: Theme.inputFill
            border.width: Theme.inputBorderWidth
            border.color: combo.activeFocus ? Theme.inputBorderFocused : Theme.inputBorder
        }

        // The menu's rows are built when it opens, not with the page. (The lint tool of this Qt
        // knows no type for `delegateModel`.)
        popup.contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: combo.popup.visible ? combo.delegateModel : null // qmllint disable type
            currentIndex: combo.highlightedIndex
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, 360)
    }
}
