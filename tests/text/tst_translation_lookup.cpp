/*
 * Checks how texts are looked up by dotted key and language code: the walk through the built-in
 * tables, the remote overlay merged over them, and the helpers built on both, up to the notifier
 * that signals language and overlay changes. The overlay is process-wide state, so init() empties
 * it before each test function and a test then installs the one it needs. Many expected strings
 * are the real wording of the built-in tables, so editing those texts breaks tests here. Keys
 * starting with zz_ come from the overlays in the tests, which keeps those cases independent of
 * the shipped wording.
 */
#include "text/i18n.h"
#include "text/localization_overlay_events.h"
#include "text/translation_notifier.h"
#include "settings/language_notifier.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {

TranslationTree json(const char *text)
{
    return TranslationTree::parse(text);
}

// Keeps the iteration order of the node, so comparing the returned list checks the order of
// members as well as their presence.
QStringList memberNames(const TranslationTree &node)
{
    QStringList names;
    for (const auto &[key, value] : node.items())
        names << QString::fromStdString(key);
    return names;
}

// The first field of the built-in Turkish table (table order) that has no shared "ui." label in
// German, with its Turkish label; nothing while no calculator labels its fields yet.
std::optional<std::pair<QString, QString>> firstTurkishFieldLabel()
{
    const TranslationTree &germanUi = builtInTable(u"de"_s).at("ui");
    const TranslationTree &turkishUi = builtInTable(u"tr"_s).at("ui");
    for (const auto &[id, calc] : builtInTable(u"tr"_s).at("calcs").items()) {
        const auto fields = calc.find("fields");
        if (fields == calc.end() || !fields->is_object())
            continue;
        for (const auto &[field, label] : fields->items()) {
            // Fields with a shared "ui." label in either language are passed over, because
            // fieldLabel() would answer with that label before it reached the built-in Turkish
            // calculators.
            if (label.is_string() && !germanUi.contains(field) && !turkishUi.contains(field))
                return std::pair{QString::fromStdString(field), QString::fromStdString(label.get<std::string>())};
        }
    }
    return std::nullopt;
}

} // namespace

class TestTranslationLookup : public QObject
{
    Q_OBJECT
private slots:
    void init() { setRemoteLocalizationOverlay(TranslationTree::object()); }
    // init() runs before a test function, not after it, so the overlay left by the last test is
    // cleared here.
    void cleanupTestCase() { setRemoteLocalizationOverlay(TranslationTree::object()); }

    void walkReturnsTextsOnlyElseTheKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << u"ui.settings"_s << u"en"_s << u"Settings"_s;
        QTest::newRow("nested text") << u"ui.sync.error.fetchFailed"_s << u"de"_s << u"Server nicht erreichbar."_s;
        // A key that stops at a map counts as a miss, just like an absent one.
        QTest::newRow("a map gives the key") << u"ui"_s << u"en"_s << u"ui"_s;
        QTest::newRow("a map one level down") << u"ui.sync"_s << u"en"_s << u"ui.sync"_s;
        QTest::newRow("below a text") << u"ui.settings.more"_s << u"en"_s << u"ui.settings.more"_s;
        QTest::newRow("missing") << u"ui.nothingHere"_s << u"tr"_s << u"ui.nothingHere"_s;
        QTest::newRow("empty key") << QString() << u"tr"_s << QString();
        // The empty part between the two dots is not skipped; otherwise this would find
        // "Settings".
        QTest::newRow("double dot") << u"ui..settings"_s << u"en"_s << u"ui..settings"_s;
        QTest::newRow("real line feed kept") << u"ui.navDrugs"_s << u"en"_s << u"Drug\nReference"_s;
        QTest::newRow("unknown code is Turkish") << u"ui.settings"_s << u"fr"_s << u"Ayarlar"_s;
        QTest::newRow("code is case-sensitive") << u"ui.settings"_s << u"EN"_s << u"Ayarlar"_s;
    }
    void walkReturnsTextsOnlyElseTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        QCOMPARE(t(key, lang), expected);
        const auto silent = tSilent(key, lang);
        // An expected text equal to the key marks a miss, where t() echoes the key but tSilent()
        // must give nothing. This holds because no row uses a text that equals its own key.
        QCOMPARE(silent.has_value(), expected != key);
        if (silent)
            QCOMPARE(*silent, expected);
    }

    void backslashNBecomesALineFeedOnlyThroughTheWalk()
    {
        // In the raw literal, JSON turns \\n into a backslash and an n, not a line feed. "escaped"
        // decodes to a, two backslashes, n, b; the walk converts the second backslash with the n,
        // which leaves one backslash before the line feed.
        setRemoteLocalizationOverlay(json(R"j({"en": {"ui": {"twoLines": "first\\nsecond", "escaped": "a\\\\nb"},
                                                      "calcs": {"acls": {"fields": {"zz_lines": "A\\nB"}}}}})j"));
        QCOMPARE(t(u"ui.twoLines"_s, u"en"_s), u"first\nsecond"_s);
        QCOMPARE(t(u"ui.escaped"_s, u"en"_s), u"a\\\nb"_s);
        // Own key: converted; found by the search under another calculator: kept as stored.
        QCOMPARE(fieldLabel(u"acls"_s, u"zz_lines"_s, u"en"_s), u"A\nB"_s);
        QCOMPARE(fieldLabel(u"bmi"_s, u"zz_lines"_s, u"en"_s), u"A\\nB"_s);
    }

    void fallbacksFollowTheLanguage()
    {
        // The Turkish overlay text differs from both the built-in "Ayarlar" and the text passed
        // in, so a lookup under "tr" would show up in the result.
        setRemoteLocalizationOverlay(json(R"j({"tr": {"ui": {"settings": "Overlay TR"}},
                                              "en": {"ui": {"sameAsKey": "ui.sameAsKey"}}})j"));
        // "tr" never looks anything up.
        QCOMPARE(tFallback(u"ui.settings"_s, u"Benim metnim"_s, u"tr"_s), u"Benim metnim"_s);
        QCOMPARE(tFallbackQuiet(u"ui.settings"_s, u"Benim metnim"_s, u"tr"_s), u"Benim metnim"_s);
        QCOMPARE(tFallback(u"ui.settings"_s, u"Ayarlar"_s, u"en"_s), u"Settings"_s);
        QCOMPARE(tFallback(u"ui.missingKey"_s, u"Türkçe"_s, u"de"_s), u"Türkçe"_s);
        QCOMPARE(tFallbackQuiet(u"ui.missingKey"_s, u"Türkçe"_s, u"de"_s), u"Türkçe"_s);
        // A text equal to its own key: the quiet form returns it, the plain form the Turkish text.
        QCOMPARE(tFallback(u"ui.sameAsKey"_s, u"Türkçe"_s, u"en"_s), u"Türkçe"_s);
        QCOMPARE(tFallbackQuiet(u"ui.sameAsKey"_s, u"Türkçe"_s, u"en"_s), u"ui.sameAsKey"_s);
        // The key is missing, so the result comes from the caller's text, which shows that markup
        // is removed from the fallback too.
        QCOMPARE(tFallbackPlain(u"ui.missingKey"_s, u"**Kalın** ve [bağlantı](calc:bmi)"_s, u"en"_s),
                 u"Kalın ve bağlantı"_s);
        // An unknown code is not "tr": it looks up (in the Turkish table).
        QCOMPARE(tFallback(u"ui.settings"_s, u"Benim metnim"_s, u"fr"_s), u"Ayarlar"_s);
    }

    void plainTextRemovesLinksAndEmphasis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("link") << u"See [hyperkalemia](calc:hyperkalemia) now"_s << u"See hyperkalemia now"_s;
        QTest::newRow("bold and italic") << u"**Stop** the *drip*"_s << u"Stop the drip"_s;
        QTest::newRow("bold link") << u"**[MME](calc:opioid)**"_s << u"MME"_s;
        // Asterisks between digits are not emphasis: stripping the pair around 3 would give "234
        // stays".
        QTest::newRow("plain") << u"2*3*4 stays"_s << u"2*3*4 stays"_s;
    }
    void plainTextRemovesLinksAndEmphasis()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(plainText(text), expected);
    }

    void calculatorTexts()
    {
        QCOMPARE(calcTitle(u"bmi"_s, u"en"_s), u"BMI — Body Mass Index"_s);
        QCOMPARE(calcShort(u"bmi"_s, u"tr"_s), u"VKİ"_s);
        QCOMPARE(calcDesc(u"unit_converter"_s, u"en"_s), u"Clinical lab unit conversion tool — 25 substances, 4 categories."_s);
        // An unknown calculator id is no error; the full key built from the id comes back, as with
        // t().
        QCOMPARE(calcTitle(u"no_such_calc"_s, u"en"_s), u"calcs.no_such_calc.title"_s);
        // The unit converter has no extended description: the key comes back.
        QCOMPARE(calcExtDesc(u"unit_converter"_s, u"en"_s), u"calcs.unit_converter.ext_desc"_s);
        // The bold marks must survive: calcExtDesc() hands out the text with its markup, and
        // removing it is left to plainText().
        setRemoteLocalizationOverlay(json(R"j({"en": {"calcs": {"unit_converter": {"ext_desc": "Use: **converting**"}}}})j"));
        QCOMPARE(calcExtDesc(u"unit_converter"_s, u"en"_s), u"Use: **converting**"_s);
    }

    void overlayReplacesMergesAndIsIgnoredWhenEmpty()
    {
        // Created after init() has already reset the overlay, so the counts below cover just the
        // overlays set in this test.
        QSignalSpy changed(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged);
        setRemoteLocalizationOverlay(json(R"j({"en": {"calcs": {"bmi": {"title": "Body Mass Index (overlay)"}},
                                                      "drugs": {"aspirin": {"title": "Aspirin"}}},
                                              "de": {},
                                              "tr": "not a map",
                                              "fr": {"ui": {"settings": "Paramètres"}}})j"));
        // One signal for the whole overlay, although it carries entries for four language codes.
        QCOMPARE(changed.count(), 1);
        // Replaced at once, everything else unchanged.
        QCOMPARE(calcTitle(u"bmi"_s, u"en"_s), u"Body Mass Index (overlay)"_s);
        QCOMPARE(calcShort(u"bmi"_s, u"en"_s), u"BMI"_s);
        QCOMPARE(calcTitle(u"bsa"_s, u"en"_s), u"BSA — Body Surface Area"_s);
        QCOMPARE(t(u"drugs.aspirin.title"_s, u"en"_s), u"Aspirin"_s);
        // An empty German tree and a Turkish entry that is no map are ignored.
        QCOMPARE(t(u"ui.settings"_s, u"de"_s), u"Einstellungen"_s);
        QCOMPARE(t(u"ui.settings"_s, u"tr"_s), u"Ayarlar"_s);
        // "fr": the Turkish table merged with the "fr" entry.
        QCOMPARE(t(u"ui.settings"_s, u"fr"_s), u"Paramètres"_s);
        // The "fr" entry has no "language" text, so the Turkish table underneath supplies it.
        QCOMPARE(t(u"ui.language"_s, u"fr"_s), u"Dil"_s);

        // The next overlay replaces the whole previous one (the cached merge is dropped).
        setRemoteLocalizationOverlay(json(R"j({"tr": {"ui": {"settings": "Ayarlar (yeni)"}}})j"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(calcTitle(u"bmi"_s, u"en"_s), u"BMI — Body Mass Index"_s);
        QCOMPARE(t(u"ui.settings"_s, u"tr"_s), u"Ayarlar (yeni)"_s);
        // The overlay is looked up under the code as passed: "fr" has none now.
        QCOMPARE(t(u"ui.settings"_s, u"fr"_s), u"Ayarlar"_s);
        // The built-in table itself never changes.
        QCOMPARE(QString::fromStdString(builtInTable(u"tr"_s).at("ui").at("settings").get<std::string>()), u"Ayarlar"_s);

        // A text in the overlay replaces a whole subtree of the table.
        setRemoteLocalizationOverlay(json(R"j({"en": {"ui": {"sync": "flat"}}})j"));
        QCOMPARE(t(u"ui.sync"_s, u"en"_s), u"flat"_s);
        // The walk meets the text "flat" at "sync" with parts of the key still left, so the key
        // comes back.
        QCOMPARE(t(u"ui.sync.dialog.close"_s, u"en"_s), u"ui.sync.dialog.close"_s);
        QCOMPARE(t(u"ui.settings"_s, u"en"_s), u"Settings"_s);
    }

    void deepMergeKeepsOrderAndInputs()
    {
        const TranslationTree base = json(R"j({"a": "1", "b": {"x": "1", "y": "2"}, "c": "3"})j");
        const TranslationTree overlay = json(R"j({"d": "7", "b": {"z": "6", "y": "5"}, "c": {"k": "1"}})j");
        // Copies taken before the merge, so that a merge writing into either input is noticed at
        // the end.
        const TranslationTree baseCopy = base;
        const TranslationTree overlayCopy = overlay;
        const TranslationTree merged = deepMergeTrees(base, overlay);
        // Members of the base keep their places and new ones go to the end: "d" comes last
        // although the overlay lists it first.
        QCOMPARE(memberNames(merged), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
        // The same rule one level down: "y" is replaced in its place and "z" is appended, although
        // the overlay has "z" before "y".
        QCOMPARE(memberNames(merged.at("b")), (QStringList{u"x"_s, u"y"_s, u"z"_s}));
        QCOMPARE(merged.at("b").at("y").get<std::string>(), std::string("5"));
        // A map in the overlay replaces a text in the base, here "3".
        QVERIFY(merged.at("c").is_object());
        QVERIFY(base == baseCopy);
        QVERIFY(overlay == overlayCopy);
    }

    void fieldLabelChain()
    {
        // The overlay names "bmi" before "acls" on purpose: merging keeps the table's order, and
        // that order decides which calculator the search meets first.
        setRemoteLocalizationOverlay(json(R"j({"en": {
            "ui": {"zz_shared": "Shared"},
            "calcs": {"bmi": {"fields": {"zz_own": "Own", "zz_shared": "BMI own shared", "zz_other": "From BMI"}},
                      "acls": {"fields": {"zz_other": "From ACLS"}},
                      "qtc": {"fields": {"zz_text_only": {"nested": "not a text"}}}}}})j"));
        QCOMPARE(fieldLabel(u"bmi"_s, u"zz_own"_s, u"en"_s), u"Own"_s);
        QCOMPARE(fieldLabel(u"bmi"_s, u"zz_shared"_s, u"en"_s), u"BMI own shared"_s);
        // The shared "ui." label comes before the search through other calculators, which would
        // have found "BMI own shared".
        QCOMPARE(fieldLabel(u"qtc"_s, u"zz_shared"_s, u"en"_s), u"Shared"_s);
        // The first calculator in table order ("acls" stands before "bmi").
        QCOMPARE(fieldLabel(u"qtc"_s, u"zz_other"_s, u"en"_s), u"From ACLS"_s);
        // A map stored under the field name is not taken as a label, so the chain runs to its end
        // and gives the key.
        QCOMPARE(fieldLabel(u"qtc"_s, u"zz_text_only"_s, u"en"_s), u"calcs.qtc.fields.zz_text_only"_s);
        QCOMPARE(fieldLabel(u"bmi"_s, u"zz_none"_s, u"en"_s), u"calcs.bmi.fields.zz_none"_s);
        // The other language's tree does not see the English overlay.
        QCOMPARE(fieldLabel(u"qtc"_s, u"zz_other"_s, u"de"_s), u"calcs.qtc.fields.zz_other"_s);
    }

    void fieldLabelFallsBackToTheBuiltInTurkishTable()
    {
        const auto turkish = firstTurkishFieldLabel();
        if (!turkish)
            QSKIP("no calculator field is labelled in the Turkish table yet");
        // German calculator texts replaced by a text: only the Turkish table can answer.
        setRemoteLocalizationOverlay(json(R"j({"de": {"calcs": "none"}, "tr": {"calcs": "none"}})j"));
        QCOMPARE(fieldLabel(u"no_such_calc"_s, turkish->first, u"de"_s), turkish->second);
        // Even for "tr" the merged table has no calculators left, so the label has to come from
        // the built-in table, which overlays leave alone.
        QCOMPARE(fieldLabel(u"no_such_calc"_s, turkish->first, u"tr"_s), turkish->second);
    }

    void optionLabelChain_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("calc");
        QTest::addColumn<QString>("expected");
        QTest::newRow("int 1, own key") << Value(1) << u"bmi"_s << u"One"_s;
        // The number is turned into text before the lookup, so 1.0 looks for "1.0" and misses the
        // "1" entry. When nothing matches, the result is the value's own text, not a key as with
        // fieldLabel().
        QTest::newRow("real 1.0 is another text") << Value(1.0) << u"bmi"_s << u"1.0"_s;
        QTest::newRow("real 2.0 found under \"2.0\"") << Value(2.0) << u"bmi"_s << u"Two point zero"_s;
        // "0.5" is never found through the own key (the walk splits it), only by the search,
        // which meets "acls" before "bmi".
        QTest::newRow("0.5 by the search") << Value(0.5) << u"bmi"_s << u"Half (ACLS)"_s;
        QTest::newRow("0.25 nowhere") << Value(0.25) << u"bmi"_s << u"0.25"_s;
        QTest::newRow("bool") << Value(true) << u"bmi"_s << u"Ticked"_s;
        QTest::newRow("false unlabelled") << Value(false) << u"bmi"_s << u"false"_s;
        // "qtc" has no "zz_opt" options in the overlay, so the search through the other
        // calculators has to supply the text.
        QTest::newRow("text from another calculator") << Value(u"male"_s) << u"qtc"_s << u"Man (ACLS)"_s;
        QTest::newRow("text nowhere") << Value(u"other"_s) << u"qtc"_s << u"other"_s;
    }
    void optionLabelChain()
    {
        QFETCH(Value, value);
        QFETCH(QString, calc);
        QFETCH(QString, expected);
        // Installed here and not in the data function, because init() empties the overlay again
        // before each row.
        setRemoteLocalizationOverlay(json(R"j({"en": {"calcs": {
            "acls": {"options": {"zz_opt": {"0.5": "Half (ACLS)", "male": "Man (ACLS)"}}},
            "bmi": {"options": {"zz_opt": {"1": "One", "2.0": "Two point zero", "0.5": "Half (BMI)", "true": "Ticked"}}}}}})j"));
        QCOMPARE(optLabel(calc, u"zz_opt"_s, value, u"en"_s), expected);
    }

    void qmlLookupsFollowLanguageAndOverlay()
    {
        test::TestScope env;
        LanguageNotifier *language = env.scope()->languageNotifier();
        // The language may arrive later through the event loop, so wait for it before building the
        // notifier and reading its first value.
        QTRY_VERIFY(language->hasValue());
        // Declared after env, so it is destroyed first and does not outlive the language notifier
        // it points to.
        TranslationNotifier tr(language);
        QSignalSpy changed(&tr, &TranslationNotifier::changed);
        QCOMPARE(tr.lang(), u"tr"_s);
        QCOMPARE(tr.t(u"ui.settings"_s, tr.lang()), u"Ayarlar"_s);

        language->setLang(u"en"_s);
        QTRY_COMPARE(tr.lang(), u"en"_s);
        // The number of signals for a language switch is left open; at least one is required.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(tr.t(u"ui.settings"_s, tr.lang()), u"Settings"_s);

        // Counting from here separates the overlay's signal from those of the language switch. It
        // must be exactly one and already sent when the setter returns, since nothing waits for
        // it.
        const int before = changed.count();
        setRemoteLocalizationOverlay(json(R"j({"en": {"ui": {"settings": "Preferences"}}})j"));
        QCOMPARE(changed.count(), before + 1);
        QCOMPARE(tr.t(u"ui.settings"_s, tr.lang()), u"Preferences"_s);
        QCOMPARE(tr.calcTitle(u"bmi"_s, tr.lang()), u"BMI — Body Mass Index"_s);
    }
};

// Runs with a core application and no GUI; its event loop is still there for the QTRY_ macros.
QTEST_GUILESS_MAIN(TestTranslationLookup)
#include "tst_translation_lookup.moc"
