import QtQuick
import QtQuick.Controls
import Clinova.Core

// Shows the router's page stack: `go` replaces it, `push` adds a page, back pops.
StackView {
    id: stack

    function pageFor(index) {
        return routePage.createObject(null, { entry: AppRouter.entryAt(index) })
    }

    Component {
        id: routePage
        RoutePage {}
    }

    Component.onCompleted: {
        for (let i = 0; i < AppRouter.depth; ++i)
            stack.push(pageFor(i), {}, StackView.Immediate)
    }

    Connections {
        target: AppRouter
        function onNavigated(operation) {
            if (operation === AppRouter.Push) {
                stack.push(stack.pageFor(AppRouter.depth - 1))
            } else if (operation === AppRouter.Pop) {
                stack.pop()
            } else {
                stack.clear(StackView.Immediate)
                stack.push(stack.pageFor(0), {}, StackView.Immediate)
            }
        }
    }
}
