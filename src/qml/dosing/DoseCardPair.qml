import QtQuick

// The geometry of a dosing mode's input and result cards: side by side from 880 px on, in the
// given shares of the width with a 16 px gap, else the input card above the result card. The
// cards bind to `inputWidth`, `resultX`, `resultWidth` and `sideBySide`; the pair is as tall as
// they are.
Item {
    property real inputShare: 9
    property real resultShare: 11

    readonly property bool sideBySide: width >= 880
    readonly property real inputWidth: sideBySide ? (width - 16) * inputShare / (inputShare + resultShare) : width
    readonly property real resultX: sideBySide ? inputWidth + 16 : 0
    readonly property real resultWidth: sideBySide ? width - resultX : width

    implicitHeight: childrenRect.height
}
