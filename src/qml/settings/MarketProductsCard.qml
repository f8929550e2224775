import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The market products card: the switch of the market-product catalogue and its hint and, while
// the switch is on, the catalogue's controls (or a bar while its state is first read, or the
// error of that read).
SettingsCard {
    id: card

    property string lang: TranslationNotifier.lang
    readonly property alias model: market
    readonly property color accent: "#805AD5"

    objectName: "marketProductsCard"

    MarketProductsCardModel {
        id: market
        lang: card.lang
    }

    RowLayout {
        width: parent.width
        spacing: 12
        CardHeader {
            Layout.fillWidth: true
            iconName: "local_pharmacy_rounded"
            accent: card.accent
            title: market.title
        }
        SettingsSwitch {
            objectName: "marketProductsSwitch"
            isOn: market.enabled
            Accessible.name: market.title
            onFlipped: on => market.setEnabled(on)
        }
    }
    Item { width: 1; height: 6 }
    Text {
        objectName: "marketProductsHint"
        width: parent.width
        text: market.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.65)
    }

    Item { width: 1; height: 14; visible: market.enabled }
    Item {
        objectName: "marketStateReading"
        visible: market.enabled && market.body === "reading"
        width: parent.width
        height: visible ? 19 : 0
        ProgressBar {
            y: 8
            width: parent.width
            height: 3
            indeterminate: true
            Material.accent: card.accent
        }
    }
    Text {
        objectName: "marketStateError"
        visible: market.enabled && market.body === "failed"
        width: parent.width
        text: market.readError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.error
    }
    MarketProductsControls {
        visible: market.enabled && market.body === "controls"
        width: parent.width
        model: market
        accent: card.accent
    }
}
