pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// A modal month calendar for picking one day between a first and a last date. Dates travel as
// numbers yyyymmdd (months 1-12), so no time zone ever shifts a day. Its buttons, month and
// weekday names are the toolkit's own (US English).
Dialog {
    id: dialog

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
        const offset = (new Date(year, month0, 1).getDay() - Qt.locale().firstDayOfWeek + 7) % 7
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
    standardButtons: Dialog.Cancel | Dialog.Ok
    onAccepted: picked(Math.floor(selectedDate / 10000), Math.floor(selectedDate / 100) % 100, selectedDate % 100)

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
            ComboBox {
                objectName: "dateMonth"
                Layout.fillWidth: true
                Layout.minimumWidth: 110
                model: 12
                currentIndex: dialog.shownMonth
                displayText: Qt.locale().standaloneMonthName(currentIndex, Locale.LongFormat)
                delegate: ItemDelegate {
                    id: monthEntry
                    required property int index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: Qt.locale().standaloneMonthName(index, Locale.LongFormat)
                    contentItem: Label { text: monthEntry.text; textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter }
                }
                onActivated: (index) => {
                    dialog.showMonth(dialog.shownYear, index)
                    currentIndex = Qt.binding(() => dialog.shownMonth)
                }
            }
            ComboBox {
                objectName: "dateYear"
                Layout.preferredWidth: 104
                model: dialog.lastYear - dialog.firstYear + 1
                currentIndex: dialog.shownYear - dialog.firstYear
                displayText: String(dialog.shownYear)
                delegate: ItemDelegate {
                    id: yearEntry
                    required property int index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: String(dialog.firstYear + index)
                    contentItem: Label { text: yearEntry.text; textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter }
                }
                onActivated: (index) => {
                    dialog.showMonth(dialog.firstYear + index, dialog.shownMonth)
                    currentIndex = Qt.binding(() => dialog.shownYear - dialog.firstYear)
                }
            }
            ToolButton {
                objectName: "dateNextMonth"
                enabled: dialog.monthKey(dialog.shownYear, dialog.shownMonth) < dialog.monthKey(dialog.lastYear, Math.floor(dialog.lastDate / 100) % 100 - 1)
                onClicked: dialog.showMonth(dialog.shownYear, dialog.shownMonth + 1)
                contentItem: Icon { name: "chevron_right"; color: Theme.textPrimary; opacity: parent.enabled ? 1 : 0.3 }
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
        }

        Grid {
            id: days
            objectName: "dateGrid"
            Layout.fillWidth: true
            columns: 7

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
