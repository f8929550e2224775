import QtQuick
import QtTest
import Clinova
import Clinova.Core

// Texts bound through Tr follow the language at once, without rebuilding the page.
TestCase {
    id: testCase
    name: "Translations"
    when: windowShown
    width: 400
    height: 300

    Text {
        id: boundText
        text: Tr.t("ui.settings", Tr.lang)
    }

    Component {
        id: settingsPage
        SettingsScreen {}
    }

    function switchTo(lang) {
        LanguageProvider.setLang(lang)
        tryCompare(LanguageProvider, "lang", lang)
    }

    function cleanup() {
        switchTo("tr")
    }

    function test_boundTextFollowsTheLanguage() {
        tryCompare(LanguageProvider, "hasValue", true)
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
        tryCompare(LanguageProvider, "hasValue", true)
        const page = createTemporaryObject(settingsPage, testCase)
        verify(page)
        compare(page.title, "Ayarlar")
        switchTo("en")
        compare(page.title, "Settings")
    }

    function test_lookupsFromQml() {
        compare(Tr.t("ui.navDrugs", "en"), "Drug\nReference")
        compare(Tr.tFallback("ui.marketProducts", "Piyasa İlaçları", "tr"), "Piyasa İlaçları")
        compare(Tr.calcShort("bmi", "tr"), "VKİ")
        compare(Tr.calcExtDesc("unit_converter", "de"), "calcs.unit_converter.ext_desc")
        compare(Tr.plainText("**Bold** [BMI](calc:bmi)"), "Bold BMI")
    }
}
