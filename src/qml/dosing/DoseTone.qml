import QtQuick
import Clinova

// The colour families of the dosing screens: a box tinted in its colour with an icon in that
// colour and text in a shade of it that reads on the tint in both themes.
QtObject {
    id: tone

    // "amber", "red", "blue", "green", "teal", "orange"
    property string name: "amber"

    readonly property color base: ({
        amber: "#D69E2E", red: "#E53E3E", blue: "#3182CE",
        green: "#38A169", teal: "#319795", orange: "#E67E22"
    })[name] || "#D69E2E"
    readonly property color text: Theme.dark ? Qt.lighter(base, 1.35) : Qt.darker(base, 1.45)
    readonly property color fill: Qt.rgba(base.r, base.g, base.b, Theme.dark ? 0.16 : 0.09)
    readonly property color border: Qt.rgba(base.r, base.g, base.b, Theme.dark ? 0.45 : 0.35)
}
