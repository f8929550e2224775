pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The market products of a drug, or the combination products that contain it: an optional note,
// one row per product shown, the line with the number not shown and the "see all" button.
DrugInfoSection {
    id: section

    // {visible, title, accent, tint, rows: [{id, brandName, atcCode}], moreText, seeAllText,
    //  seeAllRoute, note, seeAllVisible}
    property var market: ({})

    visible: market.visible === true
    title: market.title ?? ""
    iconName: "local_pharmacy"
    accent: market.accent ?? Theme.primary
    tint: market.tint ?? "transparent"

    Text {
        objectName: "marketNote"
        visible: text.length > 0
        width: parent.width
        text: section.market.note ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.textSecondary
    }
    Repeater {
        model: section.market.rows ?? []
        delegate: MarketProductRow {
            required property var modelData
            objectName: "marketRow_" + modelData.id
            width: section.width - 28
            brandName: modelData.brandName
            atcCode: modelData.atcCode
            accent: section.accent
            onClicked: AppRouter.push("/market-products/" + modelData.id)
        }
    }
    Text {
        objectName: "marketMore"
        visible: text.length > 0
        text: section.market.moreText ?? ""
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.textSecondary
    }
    PlainTextButton {
        objectName: "marketSeeAll"
        visible: section.market.seeAllVisible ?? true
        flat: true
        leftPadding: 8
        rightPadding: 8
        text: (section.market.seeAllText ?? "") + "  →"
        onClicked: AppRouter.push(section.market.seeAllRoute)
    }
}
