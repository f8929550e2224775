import QtQuick
import Clinova

// The icon of a kind of local content, by its wire name: citations, consulted sources and
// snapshot cards use the same one.
Icon {
    property string sourceType

    readonly property var names: ({
        flowchart: "account_tree",
        wizard: "alt_route",
        checklist: "fact_check",
        drug: "medication",
        calculator: "calculate",
        calculation: "calculate",
        market_product: "inventory_2"
    })

    name: names[sourceType] || "description"
    size: 18
}
