import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The search field of the list screens. Editable: every edit writes the text to `query`, and a
// clear button empties both while `query` is not empty. With `tapToOpen` it is a button that
// looks like a search field and emits `tapped` (the screens open the global search with it).
Item {
    id: searchBar

    property string lang: TranslationNotifier.lang
    property string query
    property string hintKey: "ui.searchPlaceholder"
    property bool autofocus: false
    property bool tapToOpen: false
    readonly property alias text: field.text
    readonly property bool focused: field.activeFocus
    readonly property bool hovered: hover.hovered

    signal tapped()

    function clear() {
        field.clear()
        query = ""
    }
    function forceFieldFocus() {
        field.forceActiveFocus()
    }

    readonly property color restingFill: Theme.dark ? "#1a1d27" : "#e2e8f0"
    readonly property string placeholder: TranslationNotifier.t(hintKey.length > 0 ? hintKey : "ui.searchPlaceholder", lang)
    readonly property bool lit: tapToOpen ? hovered : focused

    implicitWidth: 240
    implicitHeight: 38

    function textTint(alpha) {
        return Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, alpha)
    }

    HoverHandler {
        id: hover
        cursorShape: searchBar.tapToOpen ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    // The glow around the focused field.
    Rectangle {
        anchors.fill: box
        anchors.margins: -3
        radius: height / 2
        color: Theme.dark ? "#1a2a4a" : "#ebf4ff"
        opacity: !searchBar.tapToOpen && searchBar.focused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    Rectangle {
        id: box
        objectName: "searchBox"
        anchors.fill: parent
        radius: height / 2
        color: searchBar.lit ? Theme.surface : searchBar.restingFill
        border.width: 1.5
        border.color: !searchBar.lit ? Theme.divider
                      : (searchBar.tapToOpen ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
                                             : Theme.primary)
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    // Button form: the search icon and the placeholder, nothing when narrower than 40 px.
    AbstractButton {
        id: openButton
        objectName: "searchOpenButton"
        visible: searchBar.tapToOpen
        anchors.fill: parent
        padding: 0
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: searchBar.placeholder
        onClicked: searchBar.tapped()
        background: null
        contentItem: Item {
            Row {
                visible: searchBar.width >= 40
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                width: parent.width - 24
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search_rounded"
                    size: 18
                    color: searchBar.textTint(0.45)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 26
                    text: searchBar.placeholder
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 14
                    color: searchBar.textTint(0.5)
                }
            }
        }
    }

    // Editable form.
    Item {
        visible: !searchBar.tapToOpen
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: clearButton.visible ? 6 : 16

        Icon {
            id: searchIcon
            anchors.verticalCenter: parent.verticalCenter
            name: "search_rounded"
            size: 18
            color: searchBar.textTint(0.45)
        }

        PlainTextField {
            id: field
            objectName: "searchField"
            anchors.left: searchIcon.right
            anchors.leftMargin: 8
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: !searchBar.tapToOpen
            focus: searchBar.autofocus && !searchBar.tapToOpen
            background: null
            topPadding: 0
            bottomPadding: 0
            leftPadding: 0
            rightPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 14
            color: Theme.textPrimary
            selectByMouse: true
            clearsOnEscape: true
            placeholder: searchBar.placeholder
            placeholderTextColor: searchBar.textTint(0.5)
            Accessible.name: searchBar.placeholder
            onTextEdited: searchBar.query = text
            Component.onCompleted: {
                if (searchBar.autofocus && !searchBar.tapToOpen)
                    forceActiveFocus()
            }
        }

        AbstractButton {
            id: clearButton
            objectName: "searchClearButton"
            visible: searchBar.query.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 26
            implicitHeight: 26
            padding: 0
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: TranslationNotifier.t("ui.clearSearch", searchBar.lang)
            background: null
            contentItem: Icon {
                name: "close_rounded"
                size: 16
                color: searchBar.textTint(0.5)
                horizontalAlignment: Text.AlignHCenter
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                searchBar.clear()
                field.forceActiveFocus()
            }
            FocusRing { target: clearButton; cornerRadius: clearButton.height / 2 }
        }
    }
}
