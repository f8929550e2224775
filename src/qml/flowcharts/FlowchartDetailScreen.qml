pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One clinical flowchart: the header card with the overview, up to five collapsible sections at
// fixed positions and the source section, and the jump menu that opens a section and scrolls it
// into view. Only the open and closed sections are kept, while the page is open. An id that names
// no flowchart leaves for the home page after one empty frame.
PageScaffold {
    id: page

    // The flowchart id of the route.
    property string itemId
    readonly property alias detail: detail
    readonly property alias body: body

    title: detail.title
    fullWidth: true
    appBar.leadingItem: backButton
    appBar.visible: detail.found

    actions: [
        FlowchartJumpButton {
            objectName: "flowchartJumpButton"
            visible: detail.found
            entries: detail.jumpEntries
            tooltip: detail.jumpTooltip
            onChosen: position => page.jumpTo(position)
        }
    ]

    // The section element of a position, or null when that section does not show.
    function sectionAt(position) {
        for (let i = 0; i < sections.count; ++i) {
            const section = sections.itemAt(i) as FlowchartSection
            if (section && section.position === position)
                return section
        }
        return position === 5 && sourceSection.visible ? sourceSection : null
    }
    function jumpTo(position) {
        if (detail.openForJump(position)) {
            pendingJump = position
            Qt.callLater(page.scrollToPending)
        }
    }
    property int pendingJump: -1
    function scrollToPending() {
        const section = sectionAt(pendingJump)
        pendingJump = -1
        if (!section)
            return
        const top = section.mapToItem(body.contentItem, 0, 0).y
        scroll.to = detail.jumpOffset(top, section.openHeight, body.height, body.contentHeight - section.height
                                      + section.openHeight)
        scroll.restart()
        section.headerButton.forceActiveFocus(Qt.TabFocusReason)
    }

    FlowchartDetailModel {
        id: detail
        objectName: "flowchartDetail"
        flowchartId: page.itemId
        lang: page.lang
        onFoundChanged: page.checkFound()
    }

    function checkFound() {
        if (!detail.found)
            redirect.restart()
    }
    Component.onCompleted: checkFound()

    // After the empty frame, and only if the flowchart is still missing.
    Timer {
        id: redirect
        interval: 0
        onTriggered: if (!detail.found) AppRouter.go("/")
    }

    BackButton {
        id: backButton
        objectName: "flowchartBackButton"
        onClicked: AppRouter.canPop ? AppRouter.pop() : AppRouter.go("/flowcharts")
    }

    Flickable {
        id: body
        objectName: "flowchartBody"
        anchors.fill: parent
        visible: detail.found
        clip: true
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        NumberAnimation {
            id: scroll
            target: body
            property: "contentY"
            duration: 400
            easing.type: Easing.InOutQuad
        }

        Column {
            id: bodyColumn
            width: body.width

            Column {
                id: sectionColumn
                width: Math.min(1200, body.width)
                x: (body.width - width) / 2
                padding: 16
                spacing: 12

                FlowchartHeader {
                    objectName: "flowchartHeader"
                    width: sectionColumn.width - 32
                    detail: detail
                    lang: page.lang
                }

                Repeater {
                    id: sections
                    model: detail.sections
                    delegate: FlowchartSection {
                        id: section
                        required property var modelData
                        objectName: "flowchartSection_" + modelData.position
                        width: sectionColumn.width - 32
                        position: modelData.position
                        title: modelData.title
                        iconName: modelData.icon
                        accent: modelData.color
                        expanded: detail.expandedFlags[modelData.position] === true
                        onToggleRequested: detail.toggle(position)

                        FlowchartLines {
                            width: section.bodyWidth
                            lines: section.modelData.lines
                            accent: section.accent
                        }
                    }
                }

                FlowchartSection {
                    id: sourceSection
                    objectName: "flowchartSection_5"
                    visible: detail.showsSource
                    width: sectionColumn.width - 32
                    position: 5
                    title: detail.sourceSection.title
                    iconName: detail.sourceSection.icon
                    accent: detail.sourceSection.color
                    expanded: detail.expandedFlags[5] === true
                    onToggleRequested: detail.toggle(5)

                    FlowchartSourceCard {
                        width: sourceSection.bodyWidth
                        referenceText: detail.referenceText
                        url: detail.referenceUrl
                        lang: page.lang
                    }
                }
            }

            SiteFooter {
                width: bodyColumn.width
                topPadding: 8
                lang: page.lang
            }
        }
    }
}
