import QtQuick
import Clinova
import Clinova.Core

// The one-column calculator page: description, form, buttons, the result, recommendations and
// footer in one scrolling column, at most 900 wide, centred.
Item {
    id: layout

    required property CalculatorScreenModel screen

    signal addToProfile()

    objectName: "narrowLayout"

    CalcScrollColumn {
        id: column
        width: Math.min(900, parent.width)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        CalcInputSection {
            width: column.width
            screen: layout.screen
        }
        CalcResultArea {
            x: 16
            width: column.width - 32
            screen: layout.screen
            onAddToProfile: layout.addToProfile()
        }
        ExtendedInfoCard {
            objectName: "extendedInfoCard"
            x: 16
            width: column.width - 32
            visible: layout.screen.showsExtendedInfo
            lang: layout.screen.lang
            text: visible ? layout.screen.extendedInfo : ""
        }
        Item { width: 1; height: 8 }
        SiteFooter {
            width: column.width
            lang: layout.screen.lang
        }
    }
}
