import QtQuick
import Clinova
import Clinova.Core

// The result of the one-column page: empty without a result. A new value or label fades and
// grows in from the top; a result that goes away fades and shrinks out (300 ms). A new result with
// the same value and label replaces the old one at once.
Item {
    id: area

    required property CalculatorScreenModel screen

    // The result on show; kept while it leaves.
    property var shownResult: ({})
    property var shownRules: []
    property string shownKey: ""
    property real reveal: 0

    signal addToProfile()

    function sync(animated) {
        if (screen.hasResult) {
            const changed = screen.resultKey !== shownKey
            leave.stop()
            shownResult = screen.result
            shownRules = screen.ruleBanners
            shownKey = screen.resultKey
            if (changed && animated)
                appear.restart()
            else if (!appear.running)
                reveal = 1
        } else if (shownKey !== "") {
            shownKey = ""
            appear.stop()
            if (animated) {
                leave.restart()
            } else {
                reveal = 0
                clearShown()
            }
        }
    }

    function clearShown() {
        shownResult = {}
        shownRules = []
    }

    objectName: "resultArea"
    implicitHeight: panel.implicitHeight * reveal
    height: implicitHeight
    opacity: reveal
    clip: true
    visible: reveal > 0

    Component.onCompleted: sync(false)
    Connections {
        target: area.screen
        function onResultChanged() { area.sync(true) }
    }

    NumberAnimation {
        id: appear
        target: area
        property: "reveal"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.OutCubic
    }
    SequentialAnimation {
        id: leave
        NumberAnimation {
            target: area
            property: "reveal"
            to: 0
            duration: 300
            easing.type: Easing.InCubic
        }
        ScriptAction { script: area.clearShown() }
    }

    ResultPanel {
        id: panel
        objectName: "resultPanel"
        width: area.width
        screen: area.screen
        result: area.shownResult
        rules: area.shownRules
        onAddToProfile: area.addToProfile()
    }
}
