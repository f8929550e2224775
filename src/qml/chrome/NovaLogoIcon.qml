import QtQuick
import QtQuick.Shapes

// The application's logo: a blue rounded square with a white pulse trace, drawn on a 32-unit grid.
Item {
    id: logo
    property real size: 22

    readonly property real unit: size / 32
    readonly property real cornerRadius: 8 * unit
    readonly property real strokeWidth: 2.5 * unit

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: logo.cornerRadius
        color: "#2b6cb0"
        antialiasing: true
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            strokeColor: "white"
            strokeWidth: logo.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline {
                path: [
                    Qt.point(4 * logo.unit, 16 * logo.unit),
                    Qt.point(9 * logo.unit, 16 * logo.unit),
                    Qt.point(12 * logo.unit, 8 * logo.unit),
                    Qt.point(18 * logo.unit, 26 * logo.unit),
                    Qt.point(21 * logo.unit, 16 * logo.unit),
                    Qt.point(28 * logo.unit, 16 * logo.unit)
                ]
            }
        }
    }
}
