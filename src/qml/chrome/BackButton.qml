import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The back arrow of a page's app bar: the arrow icon, `label` as its tooltip and accessible name,
// Enter or Space from the keyboard, and the application's focus ring while it has the keyboard
// focus. Reached with Tab; a click does not keep the focus on it.
ToolButton {
    id: button

    property string label: TranslationNotifier.t("ui.back", TranslationNotifier.lang)
    property color iconColor: Theme.appBarForeground

    focusPolicy: Qt.TabFocus
    Accessible.name: label
    contentItem: Icon { name: "arrow_back"; color: button.iconColor; size: 22 }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    PlainTextToolTip {
        visible: button.hovered
        text: button.label
    }
    FocusRing { target: button; cornerRadius: button.height / 2; gap: -4 }
}
