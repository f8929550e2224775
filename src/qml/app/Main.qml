import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Clinova
import Clinova.Core

// The root view: themed window, the routed pages, and the loading gate in front of them. Closing
// the window (its close button, or the window manager's close) while a page holds the user's
// entries asks first, as leaving the page does; once the user discards them, the window closes.
ApplicationWindow {
    id: window
    width: 1280
    height: 820
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Clinova"
    color: Theme.page

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.page
    Material.foreground: Theme.textPrimary

    onClosing: (close) => close.accepted = AppRouter.requestClose()
    Connections {
        target: AppRouter
        function onCloseConfirmed() { window.close() }
    }

    Loader {
        id: routedView
        objectName: "routedView"
        anchors.fill: parent
        focus: true
        active: ContentCatalogNotifier.gateOpen
        sourceComponent: RoutedView {}
    }

    // Built only while the gate is closed: once the content is in, it is freed.
    Loader {
        objectName: "contentLoadingScreen"
        anchors.fill: parent
        active: !ContentCatalogNotifier.gateOpen
        sourceComponent: ContentLoadingScreen {}
    }

    SnackBarHost { anchors.fill: parent }
}
