pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The warnings of a result in their order, each a tinted box carrying its identity key.
Column {
    id: list

    // [{key, text, tone, icon}]
    property var notices: []

    spacing: 8

    Repeater {
        model: list.notices
        delegate: DoseNoticeBox {
            required property var modelData
            objectName: modelData.key
            width: list.width
            text: modelData.text
            tone: modelData.tone
            iconName: modelData.icon
        }
    }
}
