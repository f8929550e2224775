import QtQuick
import Clinova
import Clinova.Core

// The upper part of a calculator page: the description card, the form, and the Calculate and
// Reset buttons. Every edit of the form goes to the page state, which computes at once.
Column {
    id: inputs

    required property CalculatorScreenModel screen

    // Gives a button the keyboard focus when it had it in the layout that stood before.
    function takeKeptFocus(button) {
        if (screen.entryMemory.focusedField !== "" && screen.entryMemory.focusedField === button.objectName)
            button.forceActiveFocus(Qt.TabFocusReason)
    }

    topPadding: 16
    spacing: 16

    CalcDescCard {
        objectName: "descCard"
        x: 16
        width: inputs.width - 32
        screen: inputs.screen
    }

    CalcForm {
        objectName: "calcForm"
        x: 16
        width: inputs.width - 32
        calculatorId: inputs.screen.calculatorId
        lang: inputs.screen.lang
        values: inputs.screen.values
        entryMemory: inputs.screen.entryMemory
        onEdited: values => inputs.screen.edit(values)
    }

    Item {
        x: 16
        width: inputs.width - 32
        height: calculateButton.implicitHeight

        CalcActionButton {
            id: calculateButton
            objectName: "calculateButton"
            width: parent.width - resetButton.width - 12
            iconName: "calculate_outlined"
            text: TranslationNotifier.t("ui.calculate", inputs.screen.lang)
            onClicked: inputs.screen.compute()
            Component.onCompleted: inputs.takeKeptFocus(calculateButton)
        }
        CalcActionButton {
            id: resetButton
            objectName: "resetButton"
            anchors.right: parent.right
            filled: false
            iconName: "refresh_rounded"
            text: TranslationNotifier.t("ui.reset", inputs.screen.lang)
            onClicked: inputs.screen.reset()
            Component.onCompleted: inputs.takeKeptFocus(resetButton)
        }
    }
}
