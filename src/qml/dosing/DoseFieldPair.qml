import QtQuick
import QtQuick.Layouts

// Two fields side by side with a 12 px gap from 460 px on, else one above the other.
GridLayout {
    columns: width >= 460 ? 2 : 1
    columnSpacing: 12
    rowSpacing: 12
}
