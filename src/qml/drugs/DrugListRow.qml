import QtQuick
import Clinova

// One row of the drug list: the drug's card, 8 px below the row above, fading and sliding in when
// the row is created (the first rows one after another, 35 ms apart). A tap opens the drug.
Item {
    id: row

    required property int index
    required property string drugId
    required property string genericName
    required property string firstBrand
    required property string details
    required property string indications
    required property string accent

    // The header is row 0, so the first card is row 1; rows 15 and later start at once.
    readonly property int entryDelay: index + 1 < 15 ? (index + 1) * 35 : 0

    objectName: "drugRow_" + drugId
    width: ListView.view ? ListView.view.width : implicitWidth
    height: card.implicitHeight + 8

    DrugCard {
        id: card
        objectName: "drugCard_" + row.drugId
        x: 12
        y: 8
        width: parent.width - 24
        height: implicitHeight
        genericName: row.genericName
        firstBrand: row.firstBrand
        details: row.details
        indications: row.indications
        accent: row.accent
        opacity: 0
        transform: Translate { id: slide; y: card.height * 0.08 }
        onTapped: AppRouter.push("/drugs/" + row.drugId)
    }

    SequentialAnimation {
        id: entry
        PauseAnimation { duration: row.entryDelay }
        ParallelAnimation {
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 340; easing.type: Easing.OutQuad }
            NumberAnimation { target: slide; property: "y"; to: 0; duration: 340; easing.type: Easing.OutCubic }
        }
    }
    Component.onCompleted: entry.start()
}
