pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A dropdown in the theme's input decoration, matching the text fields: the choice in up to two
// lines, `hint` (muted) while nothing is chosen, the menu's labels centred in their rows. The
// owner decides what is chosen: choosing an entry emits `chosen` and the box keeps showing
// `chosenIndex` until the owner changes it, also when its entries are replaced. Options are
// texts, or maps whose `textRole` holds the text.
ComboBox {
    id: combo

    property int chosenIndex: -1
    property string hint
    // Lines of an entry's label in the menu.
    property int entryLines: 4
    property real menuMaxHeight: 360
    // Entry i is named `optionNamePrefix + i`.
    property string optionNamePrefix: objectName + "_option_"

    signal chosen(int index)

    function entryText(entry) {
        return combo.textRole !== "" && entry !== null && typeof entry === "object" ? entry[combo.textRole] : entry
    }

    currentIndex: chosenIndex
    // Qt's ComboBox moves its current index to the first entry whenever its entries are
    // replaced (as a change of language does to every translated list), past the binding above:
    // the box would show one entry while the owner computes with another. It shows the chosen
    // one again.
    onModelChanged: currentIndex = Qt.binding(() => combo.chosenIndex)
    displayText: currentIndex >= 0 ? currentText : ""
    topInset: 0
    bottomInset: 0
    leftPadding: 12
    rightPadding: 12 + 24 + 4
    topPadding: 10
    bottomPadding: 10
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true
    onActivated: (index) => {
        combo.chosen(index)
        currentIndex = Qt.binding(() => combo.chosenIndex)
    }

    background: InputFrame {
        implicitWidth: 120
        focused: combo.activeFocus || combo.popup.visible
        hovered: combo.hovered
    }

    indicator: Icon {
        x: combo.width - width - 12
        y: (combo.height - height) / 2
        name: "expand_more"
        size: 24
        color: Theme.textSecondary
    }

    contentItem: Label {
        objectName: "dropdownText"
        text: combo.displayText !== "" ? combo.displayText : combo.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.bodyMediumSize + 1
        color: combo.displayText !== "" ? Theme.textPrimary : Theme.textSecondary
    }

    delegate: ItemDelegate {
        id: entry
        required property var modelData
        required property int index
        objectName: combo.optionNamePrefix + index
        width: ListView.view ? ListView.view.width : combo.width
        topPadding: 10
        bottomPadding: 10
        leftPadding: 12
        rightPadding: 12
        highlighted: combo.highlightedIndex === index
        contentItem: Label {
            text: combo.entryText(entry.modelData)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: combo.entryLines
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: entry.index === combo.chosenIndex ? Theme.primary : Theme.textPrimary
            font.weight: entry.index === combo.chosenIndex ? Font.DemiBold : Font.Normal
        }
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
    popup.height: Math.min(popup.contentItem.implicitHeight + popup.topPadding + popup.bottomPadding, menuMaxHeight)
}
