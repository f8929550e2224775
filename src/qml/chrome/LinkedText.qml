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

    // The label of the pill that had the focus last: kept while the tooltip fades out, so that it
    // never shows empty.
    property string focusedLinkLabel

    // The pieces of the focused pill, one per line it runs over, in `linkBox`'s coordinates.
    property var linkPieces: []

    // Puts `linkBox` round the pill of link `index`, and `linkPieces` round each of its lines, found
    // by asking the rich texts which link lies under points a few pixels apart; round the whole
    // text when none is found.
    function placeLinkBox(index) {
        const anchor = String(index)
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
        // One piece per run of probed rows that hit the link over overlapping spans.
        const pieces = []
        let open = null
        for (const view of views) {
            const lineStep = Math.max(2, view.font.pixelSize / 3)
            for (let y = 1; y < view.height; y += lineStep) {
                let rowLeft = Infinity, rowRight = -Infinity
                for (let x = 0; x < view.width; x += 2) {
                    if (view.linkAt(x, y) !== anchor)
                        continue
                    const at = view.mapToItem(linked, x, y)
                    rowLeft = Math.min(rowLeft, at.x)
                    rowRight = Math.max(rowRight, at.x + 2)
                }
                if (rowLeft === Infinity) {
                    open = null
                    continue
                }
                const rowTop = view.mapToItem(linked, 0, y).y - lineStep
                if (open && rowLeft < open.right && rowRight > open.left) {
                    open.left = Math.min(open.left, rowLeft)
                    open.right = Math.max(open.right, rowRight)
                    open.bottom = rowTop + 2 * lineStep
                } else {
                    open = { left: rowLeft, right: rowRight, top: rowTop, bottom: rowTop + 2 * lineStep }
                    pieces.push(open)
                }
            }
            open = null
        }
        if (pieces.length === 0)
            pieces.push({ left: 0, right: linked.width, top: 0, bottom: linked.height })
        const clampTop = piece => Math.max(0, piece.top)
        const clampBottom = piece => Math.min(linked.height, piece.bottom)
        const left = Math.min(...pieces.map(piece => piece.left))
        const top = Math.min(...pieces.map(clampTop))
        linkBox.x = left
        linkBox.y = top
        linkBox.width = Math.max(...pieces.map(piece => piece.right)) - left
        linkBox.height = Math.max(...pieces.map(clampBottom)) - top
        linkPieces = pieces.map(piece => Qt.rect(piece.left - left, clampTop(piece) - top, piece.right - piece.left,
                                                 clampBottom(piece) - clampTop(piece)))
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
        PlainTextToolTip {
            delay: 0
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

    component LinkedRichText: Text {
        property string html
        objectName: "linkedRichText"
        // A rich text takes its line height from the markup: the view's own setting spaces its
        // lines but leaves out the last, so a one-line rich text came out shorter than plain text.
        text: linked.lineHeight === 1.0 || html.length === 0 ? html
              : "<div style=\"line-height:" + Math.round(linked.lineHeight * 100) + "%;\">" + html + "</div>"
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        horizontalAlignment: linked.textAlign
        font: linked.font
        color: linked.color
        lineHeight: 1.0
        onLinkActivated: link => linked.activate(link)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
