pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// A modal month calendar for picking one day between a first and a last date, titled with the
// field's name. Dates travel as numbers yyyymmdd (months 1-12), so no time zone ever shifts a day.
// Month and weekday names, the first day of the week and the buttons follow the app language
// (the toolkit's locale stays US English). The keyboard moves the chosen day with the arrows
// (a week up and down) and Page Up/Down (a month); Enter takes it, Escape cancels.
Dialog {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: TranslationNotifier.lang
    // Gets the focus back when the dialog closes.
    property Item returnFocusTo: null

    property int firstDate: 19000101
    property int lastDate: 19000101
    // The chosen day, yyyymmdd.
    property int selectedDate: 19000101
    // The month on show (month 0-11, as the calendar counts).
    property int shownYear: 1900
    property int shownMonth: 0

    readonly property int firstYear: Math.floor(firstDate / 10000)
    readonly property int lastYear: Math.floor(lastDate / 10000)

    // The chosen day once OK is pressed; cancelling reports nothing.
    signal picked(int year, int month, int day)

    // Today, yyyymmdd, marked with a ring.
    readonly property int todayDate: {
        const now = new Date()
        return dateKey(now.getFullYear(), now.getMonth(), now.getDate())
    }

    function dateKey(year, month0, day) { return year * 10000 + (month0 + 1) * 100 + day }

    // The six weeks shown for a month, starting on the locale's first weekday: {year, month0, day}.
    function monthCells(year, month0) {
        const offset = (new Date(year, month0, 1).getDay() - DateText.firstDayOfWeek(dialog.lang) % 7 + 7) % 7
        const cells = []
        for (let i = 0; i < 42; ++i) {
            const date = new Date(year, month0, 1 - offset + i)
            cells.push({ year: date.getFullYear(), month: date.getMonth(), day: date.getDate() })
        }
        return cells
    }
    function monthKey(year, month0) { return year * 12 + month0 }

    // Opens on `initialDate` (kept inside the range) with the range `first`..`last`.
    function openAt(first, last, initialDate) {
        firstDate = first
        lastDate = last
        selectedDate = Math.min(Math.max(initialDate, first), last)
        showMonth(Math.floor(selectedDate / 10000), Math.floor(selectedDate / 100) % 100 - 1)
        open()
    }

    // Moves the chosen day by `days` (or months), kept inside the range, and shows its month.
    function moveSelection(days, months) {
        const from = new Date(Math.floor(selectedDate / 10000), Math.floor(selectedDate / 100) % 100 - 1, selectedDate % 100)
        const to = months !== 0
                ? new Date(from.getFullYear(), from.getMonth() + months,
                           Math.min(from.getDate(), new Date(from.getFullYear(), from.getMonth() + months + 1, 0).getDate()))
                : new Date(from.getFullYear(), from.getMonth(), from.getDate() + days)
        selectedDate = Math.min(Math.max(dateKey(to.getFullYear(), to.getMonth(), to.getDate()), firstDate), lastDate)
        showMonth(Math.floor(selectedDate / 10000), Math.floor(selectedDate / 100) % 100 - 1)
    }

    // Shows a month, held inside the months of the range.
    function showMonth(year, month0) {
        const wanted = monthKey(year, month0)
        const first = monthKey(firstYear, Math.floor(firstDate / 100) % 100 - 1)
        const last = monthKey(lastYear, Math.floor(lastDate / 100) % 100 - 1)
        const key = Math.min(Math.max(wanted, first), last)
        shownYear = Math.floor(key / 12)
        shownMonth = key % 12
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, Overlay.overlay ? Overlay.overlay.width - 32 : 400)
    padding: 16
    topPadding: 12
    onAccepted: picked(Math.floor(selectedDate / 10000), Math.floor(selectedDate / 100) % 100, selectedDate % 100)
    onOpened: days.forceActiveFocus()
    onClosed: if (returnFocusTo) returnFocusTo.forceActiveFocus()

    // The theme's card: the same in every renderer (the style's shadowed box needs shaders).
    background: Rectangle {
        radius: 14
        color: Theme.card
        border.width: 1
        border.color: Theme.cardBorder
    }

    header: PlainTextDialogTitle {
        objectName: "dateDialogTitle"
        text: dialog.title
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        padding: 16
        bottomPadding: 0
        color: Theme.textPrimary
    }

    footer: Item {
        implicitHeight: buttonRow.implicitHeight + 24
        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            CalcActionButton {
                objectName: "dateCancel"
                filled: false
                implicitHeight: 40
                text: TranslationNotifier.t("ui.cancel", dialog.lang)
                onClicked: dialog.reject()
            }
            CalcActionButton {
                objectName: "dateOk"
                implicitHeight: 40
                text: TranslationNotifier.t("ui.ok", dialog.lang)
                onClicked: dialog.accept()
            }
        }
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            ToolButton {
                objectName: "datePreviousMonth"
                enabled: dialog.monthKey(dialog.shownYear, dialog.shownMonth) > dialog.monthKey(dialog.firstYear, Math.floor(dialog.firstDate / 100) % 100 - 1)
                onClicked: dialog.showMonth(dialog.shownYear, dialog.shownMonth - 1)
                contentItem: Icon { name: "chevron_left"; color: Theme.textPrimary; opacity: parent.enabled ? 1 : 0.3 }
            }
            NovaDropdown {
                objectName: "dateMonth"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                focusPolicy: Qt.TabFocus
                model: 12
                chosenIndex: dialog.shownMonth
                displayText: DateText.monthName(dialog.shownMonth + 1, dialog.lang)
                delegate: ItemDelegate {
                    id: monthEntry
                    required property int index
                    objectName: "dateMonth_option_" + index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: ListView.isCurrentItem
                    contentItem: Label {
                        text: DateText.monthName(monthEntry.index + 1, dialog.lang)
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        color: monthEntry.index === dialog.shownMonth ? Theme.primary : Theme.textPrimary
                    }
                }
                onChosen: (index) => dialog.showMonth(dialog.shownYear, index)
            }
            NovaDropdown {
                objectName: "dateYear"
                Layout.preferredWidth: 100
                focusPolicy: Qt.TabFocus
                model: dialog.lastYear - dialog.firstYear + 1
                chosenIndex: dialog.shownYear - dialog.firstYear
                displayText: String(dialog.shownYear)
                delegate: ItemDelegate {
                    id: yearEntry
                    required property int index
                    objectName: "dateYear_option_" + index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: ListView.isCurrentItem
                    contentItem: Label {
                        text: String(dialog.firstYear + yearEntry.index)
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        color: yearEntry.index === dialog.shownYear - dialog.firstYear ? Theme.primary : Theme.textPrimary
                    }
                }
                onChosen: (index) => dialog.showMonth(dialog.firstYear + index, dialog.shownMonth)
            }
            ToolButton {
                objectName: "dateNextMonth"
                enabled: dialog.monthKey(dialog.shownYear, dialog.shownMonth) < dialog.monthKey(dialog.lastYear, Math.floor(dialog.lastDate / 100) % 100 - 1)
                onClicked: dialog.showMonth(dialog.shownYear, dialog.shownMonth + 1)
                contentItem: Icon { name: "chevron_right"; color: Theme.textPrimary; opacity: parent.enabled ? 1 : 0.3 }
            }
        }

        Row {
            objectName: "dateWeekdays"
            Layout.fillWidth: true
            Repeater {
                model: 7
                delegate: Label {
                    required property int index
                    width: days.width / 7
                    height: 28
                    // Weekday 1 (Monday) to 7, from the language's first day.
                    text: DateText.weekdayShortName((DateText.firstDayOfWeek(dialog.lang) - 1 + index) % 7 + 1, dialog.lang)
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Theme.bodySmallSize
                    font.weight: Font.DemiBold
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
        }

        Grid {
            id: days
            objectName: "dateGrid"
            Layout.fillWidth: true
            columns: 7
            focus: true
            Keys.onPressed: (event) => {
                const moves = {}
                moves[Qt.Key_Left] = [-1, 0]
                moves[Qt.Key_Right] = [1, 0]
                moves[Qt.Key_Up] = [-7, 0]
                moves[Qt.Key_Down] = [7, 0]
                moves[Qt.Key_PageUp] = [0, -1]
                moves[Qt.Key_PageDown] = [0, 1]
                if (moves[event.key] !== undefined) {
                    dialog.moveSelection(moves[event.key][0], moves[event.key][1])
                    event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    dialog.accept()
                    event.accepted = true
                }
            }

            Repeater {
                model: dialog.monthCells(dialog.shownYear, dialog.shownMonth)

                delegate: Label {
                    id: day
                    required property var modelData
                    readonly property int key: dialog.dateKey(modelData.year, modelData.month, modelData.day)
                    readonly property bool inMonth: modelData.month === dialog.shownMonth
                    readonly property bool selectable: inMonth && key >= dialog.firstDate && key <= dialog.lastDate
                    readonly property bool chosen: inMonth && key === dialog.selectedDate

                    objectName: inMonth ? "day_" + modelData.day : ""
                    width: days.width / 7
                    height: 38
                    text: modelData.day
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: selectable ? 1 : (inMonth ? 0.35 : 0.15)
                    color: chosen ? Theme.primaryForeground : Theme.textPrimary
                    font.weight: chosen ? Font.DemiBold : Font.Normal

                    background: Rectangle {
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height) - 4
                        height: width
                        radius: width / 2
                        visible: day.chosen || (day.inMonth && day.key === dialog.todayDate)
                        color: day.chosen ? Theme.primary : "transparent"
                        border.width: day.chosen ? 0 : 1
                        border.color: Theme.primary
                    }
                    TapHandler {
                        enabled: day.selectable
                        onTapped: dialog.selectedDate = day.key
                    }
                }
            }
        }
    }
}
