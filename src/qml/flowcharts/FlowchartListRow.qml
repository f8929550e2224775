import QtQuick
import Clinova
import Clinova.Core

// One row of the flowchart list: the flowchart's card, 8 px below the row above, fading in over
// 260 ms when the row is built, after its position's delay. A tap opens the flowchart.
Item {
    id: row

    required property int index
    required property string flowchartId
    required property string title
    required property string subtitle
    required property string categoryLabel
    required property string accent
    required property int fadeDelay

    objectName: "flowchartRow_" + flowchartId
    width: ListView.view ? ListView.view.width : implicitWidth
    height: card.implicitHeight + 8

    FlowchartCard {
        id: card
        objectName: "flowchartCard_" + row.flowchartId
        x: 16
        y: 8
        width: parent.width - 32
        height: implicitHeight
        title: row.title
        subtitle: row.subtitle
        categoryLabel: row.categoryLabel
        accent: row.accent
        opacity: 0
        onClicked: AppRouter.push("/flowcharts/" + row.flowchartId)
    }

    // Stops with the row when it is removed before the delay ran out.
    SequentialAnimation {
        id: fadeIn
        PauseAnimation { duration: row.fadeDelay }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: 260; easing.type: Easing.OutQuad }
    }
    Component.onCompleted: fadeIn.start()
}
