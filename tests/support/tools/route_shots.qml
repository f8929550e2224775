import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Not a test: takes pictures of whole routed pages, into the working directory, for looking at
// screens by hand. Run from the folder that should receive the PNG files:
//   SHOT_ROUTES="/ /drugs /flowcharts/inf_sepsis" [SHOT_WIDTHS="420 1400"] [SHOT_THEMES="light dark"]
//   [SHOT_LANG=en] [SHOT_CONTENT=fixture|none] [SHOT_HEIGHT=900]
//   clinova_qml_tests -input <source>/tests/support/tools/route_shots.qml
// Files are named <route>-<theme>-<width>.png, the route's slashes turned into underscores.
Item {
    id: root
    width: 1400
    height: Number(TestSeams.environment("SHOT_HEIGHT") || 900)

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "RouteShots"
        when: windowShown

        function words(name, fallback) {
            const text = TestSeams.environment(name) || fallback
            return text.split(" ").filter(word => word.length > 0)
        }

        function initTestCase() {
            if (TestSeams.environment("SHOT_CONTENT") === "none")
                TestSeams.loadBuiltInContentOnly()
            else
                TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => ThemeNotifier.hasValue && LanguageNotifier.hasValue, 5000)
            LanguageNotifier.setLang(TestSeams.environment("SHOT_LANG") || "en")
        }

        function shoot(item, file) {
            let done = false
            item.grabToImage(result => {
                result.saveToFile(file)
                done = true
            })
            tryVerify(() => done, 5000)
        }

        function setDark(dark) {
            if (ThemeNotifier.dark !== dark)
                ThemeNotifier.toggle()
            tryCompare(ThemeNotifier, "dark", dark)
            wait(260) // the theme blends over 200 ms
        }

        function test_shots() {
            for (const theme of words("SHOT_THEMES", "light dark")) {
                setDark(theme === "dark")
                for (const width of words("SHOT_WIDTHS", "420 1400")) {
                    root.width = Number(width)
                    for (const route of words("SHOT_ROUTES", "/")) {
                        AppRouter.go(route)
                        const view = createTemporaryObject(routedViewComponent, root)
                        tryCompare(view, "busy", false)
                        wait(900) // entry animations
                        const name = route === "/" ? "home" : route.substring(1).replace(/[\/?&=:]/g, "_")
                        shoot(view, name + "-" + theme + "-" + width + ".png")
                        view.destroy()
                    }
                }
            }
        }
    }
}
