import QtQuick
import QtQuick.Controls
import Clinova.Core

// Shows the router's page stack: `go` replaces it, `push` adds a page, back pops.
StackView {
    id: stack

    // Pages are pushed as a component so that the view owns them: a popped or cleared page is
    // destroyed at once, with any dialog it still has open.
    function pushPage(index, operation) {
        stack.push(routePage, { entry: AppRouter.entryAt(index) }, operation)
    }

    Component {
        id: routePage
        RoutePage {}
    }

    Component.onCompleted: {
        for (let i = 0; i < AppRouter.depth; ++i)
            pushPage(i, StackView.Immediate)
    }

    Connections {
        target: AppRouter
        function onNavigated(operation) {
            if (operation === AppRouter.Push) {
                stack.pushPage(AppRouter.depth - 1, StackView.PushTransition)
            } else if (operation === AppRouter.Pop) {
                stack.pop()
            } else {
                stack.clear(StackView.Immediate)
                stack.pushPage(0, StackView.Immediate)
            }
        }
    }
}
