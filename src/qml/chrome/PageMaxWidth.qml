import QtQuick
import Clinova.Core

// Limits page content to a centred column of at most 1200 px: above that width, half the
// excess stays empty on each side. Adds no vertical space; as tall as its content.
Item {
    id: pageWidth

    default property alias content: column.data
    readonly property real sideInset: ChromeLayout.sideInset(width)

    implicitHeight: column.implicitHeight

    Item {
        id: column
        objectName: "pageColumn"
        x: pageWidth.sideInset
        width: pageWidth.width - 2 * pageWidth.sideInset
        height: pageWidth.height
        implicitHeight: childrenRect.height
    }
}
