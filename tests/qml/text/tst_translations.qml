import QtQuick
import QtTest
import Clinova
import Clinova.Core

// Texts bound through TranslationNotifier follow the language at once, without rebuilding the page.
TestCase {
    id: testCase
    name: "Translations"
    when: windowShown
    width: 400
    height: 300

    Text {
        id: boundText
        text: TranslationNotifier.t("ui.settings", TranslationNotifier.lang)
    }

    Component {
        id: settingsPage
        SettingsScreen {}
    }

    function switchTo(lang) {
        LanguageNotifier.setLang(lang)
        tryCompare(LanguageNotifier, "lang", lang)
    }

    function cleanup() {
        switchTo("tr")
    }

    function test_boundTextFollowsTheLanguage() {
        tryCompare(LanguageNotifier, "hasValue", true)
        switchTo("tr")
        compare(boundText.text, "Ayarlar")
        switchTo("en")
        compare(boundText.text, "Settings")
        switchTo("de")
        compare(boundText.text, "Einstellungen")
        // An unknown code reads the Turkish table.
        switchTo("fr")
        compare(boundText.text, "Ayarlar")
    }

    function test_pageTitleFollowsTheLanguage() {
        tryCompare(LanguageNotifier, "hasValue", true)
        const page = createTemporaryObject(settingsPage, testCase)
        verify(page)
        compare(page.title, "Ayarlar")
        switchTo("en")
        compare(page.title, "Settings")
    }

    function test_lookupsFromQml() {
        compare(TranslationNotifier.t("ui.navDrugs", "en"), "Drug\nReference")
        compare(TranslationNotifier.tFallback("ui.marketProducts", "Piyasa İlaçları", "tr"), "Piyasa İlaçları")
        compare(TranslationNotifier.calcShort("bmi", "tr"), "VKİ")
        compare(TranslationNotifier.calcExtDesc("unit_converter", "de"), "calcs.unit_converter.ext_desc")
        compare(TranslationNotifier.plainText("**Bold** [BMI](calc:bmi)"), "Bold BMI")
    }
}
