import QtQuick
import Clinova

// The section buttons' row of the home page.
SectionNavRow {
    required property HomeRow row

    objectName: "sectionNavRow"
    height: implicitHeight
    buttons: row.homeModel.sectionButtons
}
