import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// A page of the application: the app bar (back button while the router can go back, logo and
// title, the screen's own actions followed by the common ones) over the page background, and the
// bottom navigation on narrow windows of the main sections.
//
// The content stands in a centred column of at most 1200 px; with `fullWidth` it takes the whole
// width (for pages that scroll to a full-width footer and limit their content with PageMaxWidth).
Page {
    id: scaffold

    // The screen's own actions, shown before the common ones.
    property alias actions: commonActions.extraActions
    // False: only the screen's own actions.
    property alias commonActions: commonActions.showCommon
    // The section path of a main section screen: shows the bottom navigation on narrow windows.
    property string navPath
    property bool fullWidth: false
    property alias appBar: appBar
    property string lang: TranslationNotifier.lang
    default property alias content: body.data

    readonly property bool wide: width >= 800
    readonly property bool showsBottomNav: navPath.length > 0 && !wide

    background: Rectangle { color: Theme.page }

    header: NovaAppBar {
        id: appBar
        title: scaffold.title

        CommonAppBarActions {
            id: commonActions
            lang: scaffold.lang
            narrow: scaffold.width < ChromeLayout.collapsedActionsWidth
        }
    }

    footer: NovaBottomNav {
        objectName: "bottomNav"
        visible: scaffold.showsBottomNav
        height: visible ? implicitHeight : 0
        currentPath: scaffold.navPath
        lang: scaffold.lang
    }

    Item {
        id: body
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: scaffold.fullWidth ? parent.width : Math.min(parent.width, ChromeLayout.maxPageWidth)
    }
}
