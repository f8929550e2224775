import QtQuick
import Clinova
import Clinova.Core

// The two-column calculator page: description, form, buttons, recommendations and footer on the
// left, the result (or the hint before one) on the right, 5 to 4, with a divider between them;
// at most 900 wide, centred. Each column scrolls on its own.
Item {
    id: layout

    required property CalculatorScreenModel screen

    signal addToProfile()

    objectName: "wideLayout"

    Item {
        id: columns
        width: Math.min(900, parent.width)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        CalcScrollColumn {
            id: left
            width: Math.round((columns.width - 1) * 5 / 9)
            height: parent.height

            CalcInputSection {
                width: left.width
                screen: layout.screen
            }
            ExtendedInfoCard {
                objectName: "extendedInfoCard"
                x: 16
                width: left.width - 32
                visible: layout.screen.showsExtendedInfo
                lang: layout.screen.lang
                text: visible ? layout.screen.extendedInfo : ""
            }
            Item { width: 1; height: 8 }
            SiteFooter {
                width: left.width
                lang: layout.screen.lang
            }
        }

        Rectangle {
            x: left.width
            width: 1
            height: parent.height
            color: Theme.divider
        }

        CalcScrollColumn {
            id: right
            x: left.width + 1
            width: columns.width - x
            height: parent.height
            topPadding: 16

            ResultPanel {
                objectName: "resultPanel"
                visible: layout.screen.hasResult
                x: 16
                width: right.width - 32
                screen: layout.screen
                result: layout.screen.result
                rules: layout.screen.ruleBanners
                onAddToProfile: layout.addToProfile()
            }
            EmptyResultHint {
                objectName: "emptyResultHint"
                visible: !layout.screen.hasResult
                x: 16
                width: right.width - 32
                topPadding: 48
                lang: layout.screen.lang
                line: layout.screen.emptyResultHint
            }
        }
    }
}
