pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// A content text in the inline markup: bold and italic runs, bullet rows, and a coloured pill
// for every internal link that pushes the linked page when tapped. The text is escaped before
// it is shown, so that content can never bring markup of its own.
Item {
    id: linked

    property string text
    property font font: Qt.font({ pixelSize: 14 })
    property color color: Theme.textPrimary
    property int textAlign: Text.AlignLeft
    property real lineHeight: 1.0
    // On the flowchart pages calculator links ask for the calculator's linked summary.
    property bool fromFlowchart: false
    // False: the view takes the width it is given and never measures the text's natural width
    // (which lays a long text out a second time).
    property bool measuresWidth: true
    // Every pill takes the keyboard focus in turn (Tab) and opens with Enter or Space; the focused
    // pill gets the focus ring, and its label shows above it.
    property bool keyboardLinks: false

    readonly property bool gateOn: IosCalculatorGateProvider.active
    readonly property var content: TextMarkup.linkedText(text, gateOn, String(Theme.primary))
    readonly property string form: content.form
    readonly property real blankHeight: 0.7 * (font.pixelSize > 0 ? font.pixelSize : 14)

    // All three views are asked from the first evaluation on: a Text works its implicit width out
    // on first demand and announces it at once, which re-entered this binding (a binding loop)
    // when a change of form made that first demand. The views not shown hold no text, so the
    // widest is the one on show.
    implicitWidth: measuresWidth ? Math.max(plainView.implicitWidth, richView.implicitWidth, columnView.implicitWidth) : 0
    implicitHeight: form === "plain" ? plainView.implicitHeight
                    : form === "rich" ? richView.implicitHeight : columnView.implicitHeight

    // A tapped pill: anchor "i" opens the i-th target, with the gate value of the build that made it.
    function activate(anchor) {
        const target = content.targets[parseInt(anchor)]
        if (target === undefined)
            return
        const navigation = TextMarkup.linkNavigation(target, content.gateOn, fromFlowchart)
        if (navigation.navigates)
            AppRouter.push(navigation.location, navigation.extra)
    }

    // The link key that has the focus, or null.
    property Item focusedLinkKey: null

    Repeater {
        id: linkKeys
        model: linked.keyboardLinks ? linked.content.targets.length : 0
        delegate: Item {
            id: linkKey
            required property int index
            objectName: "linkKey_" + index
            width: 1
            height: 1
            activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: linked.content.labels[index] ?? ""
            Keys.onReturnPressed: linked.activate(String(index))
            Keys.onEnterPressed: linked.activate(String(index))
            Keys.onSpacePressed: linked.activate(String(index))
            onActiveFocusChanged: {
                if (activeFocus) {
                    linked.focusedLinkLabel = linkKey.Accessible.name
                    linked.placeLinkBox(linkKey.index)
                    linked.focusedLinkKey = linkKey
                } else if (linked.focusedLinkKey === linkKey) {
                    linked.focusedLinkKey = null
                }
            }
        }
    }

    // The label of the pill that had the focus last, so that the tooltip never shows empty.
    property string focusedLinkLabel

    // The pieces of the focused pill, one per line it runs over, in `linkBox`'s coordinates.
    property var linkPieces: []

    // Puts `linkBox` round the pill of link `index`, and `linkPieces` round each of its lines, as
    // the rich text's own layout places the pill's characters: one piece per line, from the pill's
    // first character on it to its last (the space a line wraps at left out). Round the whole text
    // when no view shows the pill.
    function placeLinkBox(index) {
        const anchor = String(index)
        const range = content.ranges[index]
        const views = []
        const collect = item => {
            if (!item.visible)
                return
            if (item.objectName === "linkedRichText")
                views.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(linked)
        const holds = view => {
            const first = view.positionToRectangle(range.start)
            return view.linkAt(first.x + 1, first.y + first.height / 2) === anchor
        }
        const view = range === undefined ? undefined : views.find(holds)
        const pieces = []
        if (view !== undefined) {
            let line = null
            for (let position = range.start; position <= range.end; ++position) {
                const at = view.positionToRectangle(position)
                if (line && Math.abs(at.y - line.y) < 1) {
                    line.right = at.x
                    continue
                }
                line = { left: at.x, right: at.x, y: at.y, height: at.height }
                pieces.push(line)
            }
        }
        const boxes = pieces.filter(piece => piece.right > piece.left).map(piece => {
            const at = view.mapToItem(linked, piece.left, piece.y)
            return Qt.rect(at.x, at.y, piece.right - piece.left, piece.height)
        })
        if (boxes.length === 0)
            boxes.push(Qt.rect(0, 0, linked.width, linked.height))
        const left = Math.min(...boxes.map(box => box.x))
        const top = Math.min(...boxes.map(box => box.y))
        linkBox.x = left
        linkBox.y = top
        linkBox.width = Math.max(...boxes.map(box => box.x + box.width)) - left
        linkBox.height = Math.max(...boxes.map(box => box.y + box.height)) - top
        linkPieces = boxes.map(box => Qt.rect(box.x - left, box.y - top, box.width, box.height))
    }

    Item {
        id: linkBox
        objectName: "focusedLinkBox"

        Repeater {
            model: linked.linkPieces
            delegate: Item {
                id: piece
                required property rect modelData
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                FocusRing {
                    target: piece
                    cornerRadius: 4
                    visible: linked.focusedLinkKey !== null
                }
            }
        }
        // It goes at once with the focus: the style's fade-out started from full opacity and kept a
        // left link's label on screen, over the page or up under the app bar once the page
        // scrolled on to the next item.
        PlainTextToolTip {
            delay: 0
            exit: null
            visible: linked.focusedLinkKey !== null
            text: linked.focusedLinkLabel
        }
    }

    Text {
        id: plainView
        objectName: "linkedPlainText"
        visible: linked.form === "plain"
        width: linked.width
        text: visible ? linked.content.plainText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: linked.textAlign
        font: linked.font
        color: linked.color
        lineHeight: linked.lineHeight
    }

    LinkedRichText {
        id: richView
        visible: linked.form === "rich"
        width: linked.width
        html: visible ? linked.content.html : ""
    }

    Column {
        id: columnView
        visible: linked.form === "column"
        width: linked.width

        Repeater {
            model: columnView.visible ? linked.content.entries : []
            delegate: Item {
                id: entry
                required property var modelData
                readonly property bool bullet: modelData.kind === "bullet"
                width: linked.width
                height: modelData.kind === "blank" ? linked.blankHeight : entryRow.implicitHeight

                Row {
                    id: entryRow
                    visible: entry.modelData.kind !== "blank"
                    x: entry.bullet ? 10 * entry.modelData.level : 0
                    width: entry.width - x
                    spacing: 8

                    Text {
                        id: mark
                        visible: entry.bullet
                        text: entry.modelData.mark
                        textFormat: Text.PlainText
                        font: linked.font
                        color: linked.color
                        lineHeight: linked.lineHeight
                    }
                    LinkedRichText {
                        width: entryRow.width - (entry.bullet ? mark.width + entryRow.spacing : 0)
                        html: entry.modelData.html
                    }
                }
            }
        }
    }

    // A read-only text edit, not a Text: its layout tells where each character stands
    // (positionToRectangle). It takes no focus and no selection; the pills are reached with Tab
    // through the link keys.
    component LinkedRichText: TextEdit {
        property string html
        objectName: "linkedRichText"
        // A rich text takes its line height from the markup.
        text: linked.lineHeight === 1.0 || html.length === 0 ? html
              : "<div style=\"line-height:" + Math.round(linked.lineHeight * 100) + "%;\">" + html + "</div>"
        textFormat: TextEdit.RichText
        readOnly: true
        selectByMouse: false
        activeFocusOnPress: false
        wrapMode: TextEdit.Wrap
        horizontalAlignment: linked.textAlign
        font: linked.font
        color: linked.color
        onLinkActivated: link => linked.activate(link)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
