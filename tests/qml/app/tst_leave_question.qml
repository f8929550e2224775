import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The leave question in the real window (Main). Closing the window, as its close button or the
// window manager does, over a checklist that holds entries asks first, in the user's language:
// "stay" keeps the window and every entry; "discard" closes the window. Without entries the window
// closes at once. Asked from the keyboard (Escape on the page, or a close while a control shows
// its focus) and answered "stay" from the keyboard, the focus comes back with its ring.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: mainComponent
        Main {}
    }

    TestCase {
        id: testCase
        name: "LeaveQuestion"
        when: windowShown

        property var window: null

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findByName(list[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }
        function routedView() {
            const loader = findByName(window.contentItem, "routedView")
            return loader ? loader.item : null
        }
        function screen() {
            const view = routedView()
            if (!view || !view.currentItem || view.busy) return null
            const loader = findByName(view.currentItem, "routeLoader")
            return loader && loader.status === Loader.Ready ? loader.item : null
        }

        // The window in `lang`, on a checklist opened from the assistants.
        function openChecklist(lang) {
            LanguageNotifier.setLang(lang)
            tryCompare(TranslationNotifier, "lang", lang)
            AppRouter.go("/assistants")
            AppRouter.push("/assistants/checklist/chest_xray")
            window = mainComponent.createObject(root)
            verify(window)
            window.requestActivate()
            tryVerify(() => screen() !== null && screen().model.ready, 5000, "no checklist")
            waitForRendering(screen())
            return screen()
        }
        function answer(page, id, which) {
            const button = findByName(findByName(page, "checklistItem_" + id), "answer_" + which)
            page.flick.contentY = Math.max(0, button.mapToItem(page.flick.contentItem, 0, 0).y - 100)
            waitForRendering(page)
            mouseClick(button)
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
        }

        function cleanup() {
            AppRouter.cancelLeave()
            if (window) {
                // The window goes while the event loop still turns; its pages hold nothing then.
                window.destroy()
                tryVerify(() => window === null, 5000, "the window stays")
            }
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_closeWithoutEntriesClosesAtOnce() {
            const page = openChecklist("en")
            verify(!page.model.holdsWork)
            window.close()
            tryCompare(window, "visible", false)
            verify(!AppRouter.leavePending)
        }

        function test_closeOverEntriesAsksFirst_data() {
            return [
                { tag: "en: stay", lang: "en", reply: "stay",
                  body: "The findings and text you entered on the checklist are not kept when you close the application.",
                  stay: "Stay", discard: "Discard and close" },
                { tag: "de: stay", lang: "de", reply: "stay",
                  body: "Die eingegebenen Befunde und Texte werden beim Schließen der Anwendung nicht behalten.",
                  stay: "Bleiben", discard: "Verwerfen und schließen" },
                { tag: "tr: discard", lang: "tr", reply: "discard",
                  body: "Uygulamayı kapattığınızda kontrol listesine girdiğiniz bulgular ve metinler saklanmaz.",
                  stay: "Sayfada kal", discard: "Sil ve kapat" },
                { tag: "en: discard", lang: "en", reply: "discard",
                  body: "The findings and text you entered on the checklist are not kept when you close the application.",
                  stay: "Stay", discard: "Discard and close" }
            ]
        }
        function test_closeOverEntriesAsksFirst(data) {
            const page = openChecklist(data.lang)
            answer(page, "technique", "normal")
            answer(page, "lungs", "pathological")
            verify(page.model.holdsWork)

            window.close()
            const dialog = findByName(routedView(), "leaveDialog")
            tryCompare(dialog, "opened", true)
            verify(window.visible)
            compare(findByName(dialog.contentItem, "leaveDialogBody").text, data.body)
            const stay = findByName(dialog.contentItem, "leaveDialogCancel")
            compare(stay.text, data.stay)
            compare(findByName(dialog.contentItem, "leaveDialogConfirm").text, data.discard)
            verify(stay.activeFocus)

            if (data.reply === "discard") {
                mouseClick(findByName(dialog.contentItem, "leaveDialogConfirm"))
                tryCompare(window, "visible", false)
                verify(!AppRouter.leavePending)
                return
            }
            mouseClick(stay)
            tryCompare(dialog, "visible", false)
            verify(window.visible)
            verify(!AppRouter.leavePending)
            compare(screen(), page)
            compare(page.model.normalCount, 1)
            compare(page.model.pathologicalCount, 1)
            // The next close asks again.
            window.close()
            tryCompare(dialog, "opened", true)
            verify(window.visible)
            mouseClick(findByName(dialog.contentItem, "leaveDialogCancel"))
            tryCompare(dialog, "visible", false)
            page.model.reset()
            window.close()
            tryCompare(window, "visible", false)
        }
    
        // "stay" chosen from the keyboard (Enter on it, or Escape) gives the focus back to the
        // answer it was on, with its ring, whether the question came from Escape on the page or
        // from closing the window.
        function test_stayFromTheKeyboardShowsTheFocus_data() {
            const rows = []
            for (const road of ["escape", "close"]) {
                rows.push({ tag: road + ", Enter on stay", road: road, key: Qt.Key_Return })
                rows.push({ tag: road + ", Escape", road: road, key: Qt.Key_Escape })
            }
            return rows
        }
        function test_stayFromTheKeyboardShowsTheFocus(data) {
            const page = openChecklist("en")
            answer(page, "technique", "normal")
            // Reached from the keyboard (the click gave it the focus without a ring).
            const focused = findByName(findByName(page, "checklistItem_technique"), "answer_normal")
            focused.focus = false
            focused.forceActiveFocus(Qt.TabFocusReason)
            verify(focused.visualFocus)
            if (data.road === "escape")
                keyClick(Qt.Key_Escape)
            else
                window.close()
            const dialog = findByName(routedView(), "leaveDialog")
            tryCompare(dialog, "opened", true)
            const stay = findByName(dialog.contentItem, "leaveDialogCancel")
            tryVerify(() => stay.visualFocus, 2000, "no focus ring on the question")
            keyClick(data.key)
            tryCompare(dialog, "visible", false)
            verify(window.visible)
            compare(AppRouter.location, "/assistants/checklist/chest_xray")
            tryVerify(() => focused.activeFocus, 2000, "the focus did not come back")
            tryVerify(() => focused.visualFocus, 2000, "no focus ring where the focus came back")
            page.model.reset()
        }
    }
}
