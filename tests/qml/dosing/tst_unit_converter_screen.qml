import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The unit converter page through the real router, model and conversion table, offscreen: it
// opens on glucose, converts as the value is typed, follows unit and category changes, and
// copies a result as value and unit to the clipboard, which a text field pastes back.
Item {
    id: root
    width: 900
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    // Reads the system clipboard back.
    TextEdit {
        id: clipboardProbe
        visible: false
    }

    TestCase {
        name: "UnitConverterScreen"
        when: windowShown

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

        function openPage(location, lang) {
            LanguageNotifier.setLang(lang || "en")
            tryCompare(TranslationNotifier, "lang", lang || "en")
            AppRouter.go(location)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            waitForRendering(page)
            return page
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            // One character at a time, spaces and signs as any other.
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function tile(page, unitId) {
            return findByName(page, "unitConverterResult_" + unitId)
        }

        function init() {
            tryVerify(() => LanguageNotifier.hasValue)
        }

        function test_opensOnGlucoseAndConverts() {
            // The calculator entry of the converter lands here too.
            const page = openPage("/calc/unit_converter")
            compare(findByName(page, "appBarTitleText").text, "Unit Converter")
            compare(findByName(page, "substanceName").text, "Glucose")
            compare(findByName(page, "unitConverterUnitField").currentText, "mg/dL")
            verify(findByName(page, "unitConverterEmptyState"))

            const field = findByName(page, "unitConverterValueField")
            typeInto(field, "100")
            const mmol = tile(page, "mmoll")
            verify(mmol)
            compare(findByName(mmol, "resultUnit").text, "mmol/L")
            compare(findByName(mmol, "resultValue").text, "5.551")
            verify(!findByName(page, "unitConverterEmptyState"))

            // A second decimal mark, a space or letters: the text stays as typed, is refused as no
            // number, and there is nothing to convert (never 123 or 15 from the digits alone).
            for (const text of ["1.2.3", "1 5", "15 mg"]) {
                typeInto(field, text)
                compare(field.text, text)
                tryVerify(() => findByName(page, "unitConverterEmptyState"), 1000, text)
                compare(findByName(page, "unitConverterValueError").text, "Enter a number", text)
                verify(Qt.colorEqual(field.color, Theme.error), text)
            }
            typeInto(field, "1,5")
            compare(findByName(tile(page, "mmoll"), "resultValue").text, "0.0833")

            // Clear button.
            mouseClick(findByName(page, "unitConverterClearButton"))
            compare(field.text, "")
            verify(findByName(page, "unitConverterEmptyState"))
        }

        // A value that could be thousands converts to nothing in every language, and one with the
        // language's thousands separator too: the field shows why, in the error colour, until the
        // value is written without doubt.
        function test_refusedValueSaysWhy_data() {
            const ambiguousEn = text => "Unclear whether “" + text + "” means thousands or a decimal: write 1500 for the thousands, or 1.5 for the decimal"
            const ambiguousDe = text => "Unklar, ob „" + text + "“ Tausender oder eine Dezimalzahl meint: 1260 für die Tausender oder 1,26 für die Dezimalzahl eingeben"
            return [
                { tag: "1,500 en", lang: "en", refused: "1,500", plain: "1500", error: ambiguousEn("1,500") },
                { tag: "1.500 en", lang: "en", refused: "1.500", plain: "1.5", error: ambiguousEn("1.500") },
                { tag: "1.260 de", lang: "de", refused: "1.260", plain: "1260", error: ambiguousDe("1.260") },
                { tag: "1,260 de", lang: "de", refused: "1,260", plain: "1,26", error: ambiguousDe("1,260") },
                { tag: "1,500,000 en", lang: "en", refused: "1,500,000", plain: "1500000",
                  error: "Write 1500000 without a thousands separator, not “1,500,000”" }
            ]
        }
        function test_refusedValueSaysWhy(data) {
            const page = openPage("/unit-converter", data.lang)
            const field = findByName(page, "unitConverterValueField")
            typeInto(field, data.refused)
            const error = findByName(page, "unitConverterValueError")
            verify(error)
            compare(error.text, data.error)
            verify(Qt.colorEqual(field.color, Theme.error))
            verify(findByName(page, "unitConverterEmptyState"))
            verify(!tile(page, "mmoll"))
            typeInto(field, data.plain)
            tryVerify(() => tile(page, "mmoll"))
            verify(!findByName(page, "unitConverterValueError"))
        }

        // After a change of language the unit box still shows the unit converted from, a value
        // read where it was typed keeps its number, written as the new language reads it
        // ("1260.500" typed in English shows "1260,5" in German), and a value refused in the
        // language it was typed in stays refused ("1,500,000" typed in English is no number in
        // German either, and still says why).
        function test_languageChangeKeepsUnitAndRefusal() {
            const page = openPage("/unit-converter")
            const field = findByName(page, "unitConverterValueField")
            typeInto(field, "100")
            const unitBox = findByName(page, "unitConverterUnitField")
            mouseClick(unitBox)
            tryCompare(unitBox.popup, "opened", true)
            mouseClick(findByName(unitBox.popup.contentItem, "unitConverterUnit_1"))
            tryCompare(unitBox.popup, "visible", false)
            compare(unitBox.displayText, "mmol/L")

            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            compare(unitBox.currentIndex, 1)
            compare(unitBox.displayText, "mmol/L")
            compare(findByName(unitBox, "dropdownText").text, "mmol/L")
            compare(findByName(tile(page, "mgdl"), "resultValue").text, "1802")

            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            typeInto(field, "1260.500")
            tryVerify(() => tile(page, "mgdl"))
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            compare(field.text, "1260,5")
            verify(!findByName(page, "unitConverterValueError"))
            verify(tile(page, "mgdl"))

            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            typeInto(field, "1,500,000")
            verify(findByName(page, "unitConverterValueError"))
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            compare(findByName(page, "unitConverterValueError").text,
                    "Ohne Tausendertrennzeichen eingeben: 1500000 statt „1,500,000“")
            verify(Qt.colorEqual(field.color, Theme.error))
            verify(findByName(page, "unitConverterEmptyState"))
        }

        function test_unitAndCategoryKeepTheValue() {
            const page = openPage("/unit-converter")
            typeInto(findByName(page, "unitConverterValueField"), "100")
            const unitBox = findByName(page, "unitConverterUnitField")
            mouseClick(unitBox)
            tryCompare(unitBox.popup, "opened", true)
            mouseClick(findByName(unitBox.popup.contentItem, "unitConverterUnit_1"))
            tryCompare(unitBox.popup, "visible", false)
            // 1801.6 mg/dL: no decimals from 1000 on.
            compare(findByName(tile(page, "mgdl"), "resultValue").text, "1802")

            mouseClick(findByName(page, "unitConverterCategory_lipids"))
            compare(findByName(page, "substanceName").text, "Total Cholesterol")
            compare(findByName(tile(page, "mmoll"), "resultValue").text, "2.586")

            mouseClick(findByName(page, "unitConverterSubstanceCard"))
            const picker = findByName(page, "substancePickerSheet")
            verify(picker)
            tryCompare(picker, "opened", true)
            const ldl = findByName(picker.contentItem, "substance_ldl")
            verify(ldl)
            mouseClick(ldl)
            tryCompare(picker, "visible", false)
            compare(findByName(page, "substanceName").text, "LDL Cholesterol")
        }

        function test_copiesValueAndUnit() {
            const page = openPage("/unit-converter")
            typeInto(findByName(page, "unitConverterValueField"), "100")
            const mmol = tile(page, "mmoll")
            verify(!mmol.copied)
            clipboardProbe.text = ""
            mouseClick(findByName(mmol, "copyButton"))
            tryCompare(mmol, "copied", true)
            clipboardProbe.paste()
            compare(clipboardProbe.text, "5.551 mmol/L")
            // The confirmation returns to the copy button after 1.5 s.
            tryCompare(mmol, "copied", false, 3000)
        }
    }
}
