import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Not a test: takes pictures of the search and drug screens over the fixture content, in light
// and dark, narrow and wide, into the working directory. Run by hand from the folder that should
// receive the PNG files:
//   clinova_qml_tests -input <source>/tests/support/tools/screen_shots.qml
Item {
    id: root
    width: 1400
    height: 900

    Component { id: searchComponent; GlobalSearchScreen {} }
    Component { id: drugsComponent; DrugReferenceScreen {} }

    TestCase {
        name: "ScreenShots"
        when: windowShown

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => ThemeNotifier.hasValue && PatientProfileNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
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

        function test_shots_data() {
            return [
                { tag: "light-narrow", dark: false, width: 420 },
                { tag: "light-wide", dark: false, width: 1400 },
                { tag: "dark-narrow", dark: true, width: 420 },
                { tag: "dark-wide", dark: true, width: 1400 },
            ]
        }
        function test_shots(data) {
            setDark(data.dark)
            root.width = data.width

            AppRouter.go("/search")
            const search = createTemporaryObject(searchComponent, root, { width: data.width, height: root.height })
            search.searchBar.forceFieldFocus()
            wait(100)
            shoot(search, "search-empty-" + data.tag + ".png")
            for (const ch of "sepsis")
                keyClick(ch)
            tryCompare(search.model, "view", "results")
            wait(200)
            shoot(search, "search-results-" + data.tag + ".png")
            search.searchBar.clear()
            for (const ch of "ibu")
                keyClick(ch)
            tryCompare(search.model, "view", "results")
            wait(200)
            shoot(search, "search-drug-" + data.tag + ".png")
            search.destroy()

            PatientProfileNotifier.setRenalFunction(45, "egfr")
            AppRouter.go("/drugs")
            const drugs = createTemporaryObject(drugsComponent, root, { width: data.width, height: root.height })
            tryCompare(drugs.model, "count", 20)
            wait(900) // the cards' entry animation
            shoot(drugs, "drugs-" + data.tag + ".png")
            drugs.model.togglePanel()
            drugs.model.toggleTag("hf_use")
            drugs.model.toggleTag("pregnancy_contraind")
            wait(600)
            shoot(drugs, "drugs-filters-" + data.tag + ".png")
            drugs.destroy()
            PatientProfileNotifier.clearProfile()
        }
    }
}
