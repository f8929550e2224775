pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// A section heading of the home page; the conditions' heading carries the combined-score button,
// the featured one its badge.
Item {
    id: content

    required property HomeRow row

    height: header.implicitHeight + 22

    SectionHeader {
        id: header
        objectName: "sectionHeader_" + content.row.section
        x: 16
        y: 14
        width: content.width - 32
        title: content.row.title
        icon: content.row.icon
        iconColor: content.row.accent
        // Only the heading that has an action or a badge builds it, where the heading places it.
        trailing: (combinedAction.count > 0 ? combinedAction.itemAt(0)
                   : (badge.count > 0 ? badge.itemAt(0) : null)) as Item

        Repeater {
            id: combinedAction
            model: content.row.section === "conditions" ? 1 : 0
            delegate: HomePillButton {
                objectName: "combinedScoreButton"
                x: header.trailingX
                y: header.trailingY
                width: header.trailingShownWidth
                height: header.trailingHeight
                iconName: "add_task_rounded"
                text: TranslationNotifier.t("ui.combinedScore", content.row.lang)
                onClicked: content.row.combinedScoreRequested()
            }
        }
        Repeater {
            id: badge
            model: content.row.section === "featured" ? 1 : 0
            delegate: TopBadge {
                objectName: "topBadge"
                x: header.trailingX
                y: header.trailingY
                width: header.trailingShownWidth
                height: header.trailingHeight
            }
        }
    }
}
