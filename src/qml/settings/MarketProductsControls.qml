import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Clinova
import Clinova.Core

// The market catalogue's controls: while an operation runs, its progress text over a bar; else
// "Download" while nothing is installed, or the size line with "Update" and "Remove". The error
// of the last operation stays below them until the next one.
Column {
    id: controls

    required property MarketProductsCardModel model
    property color accent: "#805AD5"
    readonly property color accentText: Theme.accentText(accent)

    objectName: "marketProductsControls"

    Column {
        objectName: "marketRunning"
        visible: controls.model.running
        width: parent.width
        spacing: 8
        Text {
            objectName: "marketProgressText"
            width: parent.width
            text: controls.model.progressText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            font.weight: Font.Bold
            color: controls.accentText
        }
        ProgressBar {
            width: parent.width
            height: 4
            indeterminate: true
            Material.accent: controls.accent
        }
    }

    SettingsActionButton {
        objectName: "marketDownloadButton"
        visible: !controls.model.running && !controls.model.installed
        iconName: "download_rounded"
        accent: controls.accent
        weight: "filled"
        text: controls.model.downloadText
        onClicked: controls.model.download()
    }

    Column {
        objectName: "marketInstalled"
        visible: !controls.model.running && controls.model.installed
        width: parent.width
        spacing: 10
        Text {
            objectName: "marketSizeLine"
            width: parent.width
            text: controls.model.sizeLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            font.weight: Font.Bold
            color: controls.model.updateAvailable
                   ? controls.accentText
                   : Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.6)
        }
        Flow {
            width: parent.width
            spacing: 8
            SettingsActionButton {
                objectName: "marketUpdateButton"
                iconName: "refresh_rounded"
                accent: controls.accent
                weight: "outlined"
                text: controls.model.updateText
                onClicked: controls.model.update()
            }
            SettingsActionButton {
                objectName: "marketRemoveButton"
                iconName: "delete_outline_rounded"
                accent: controls.accent
                weight: "text"
                text: controls.model.removeText
                onClicked: controls.model.remove()
            }
        }
    }

    Item { width: 1; height: 10; visible: errorBox.visible }
    CardErrorBox {
        id: errorBox
        objectName: "marketError"
        width: parent.width
        text: controls.model.errorText
    }
}
