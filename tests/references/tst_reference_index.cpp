/*
 * Checks the list that buildReferenceEntries() makes from a content catalogue and a language. Most
 * tests put a few hand-made items into a catalogue, build the list once per language and look up
 * one entry by kind and id; the calculator tests use the bundled catalogue instead. Localization
 * overlays stand in for added or missing translations. They are shared by the whole process, so
 * they are set before the list is built and cleared after each test. The address test needs no
 * catalogue and works on a bare entry.
 */
#include "calculators/all_calculators.h"
#include "calculators/calculator_reference_urls.h"
#include "references/reference_index.h"
#include "references/reference_test_content.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using json = nlohmann::ordered_json;

namespace {

// Compares the kind as well as the id, so an item of another kind with the same id is not taken
// for it. Returns the first match, or null when the entry is not listed, which some tests expect.
const ReferenceEntry *findEntry(const QList<ReferenceEntry> &entries, ReferenceEntryType type, const QString &id)
{
    for (const ReferenceEntry &entry : entries) {
        if (entry.type == type && entry.id == id)
            return &entry;
    }
    return nullptr;
}
// The entry points into the list: a list that dies with the statement would leave it dangling.
const ReferenceEntry *findEntry(QList<ReferenceEntry> &&, ReferenceEntryType, const QString &) = delete;

// Keeps the order of the list, so the result can be used to check sorting as well as counts.
QStringList titlesOf(const QList<ReferenceEntry> &entries, ReferenceEntryType type)
{
    QStringList titles;
    for (const ReferenceEntry &entry : entries) {
        if (entry.type == type)
            titles << entry.title;
    }
    return titles;
}

} // namespace

// The reference index: which calculators and items get an entry, their texts in each language,
// the drug category looks, the search text and the order.
class TestReferenceIndex : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. Without it an overlay that
    // removes a text, such as the "bmi" reference, would still be active in the rows that follow.
    void cleanup() { setRemoteLocalizationOverlay(json::object()); }

    void calculatorEntries_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("reference"); // "" or the start of the expected text
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<bool>("standardFormula");

        // No reference text and no address: listed as a standard formula alone.
        QTest::newRow("standard formula only") << "" << "en" << "unit_converter" << "" << false << true;
        QTest::newRow("reference and address") << "" << "en" << "bmi" << "Keys" << true << false;
        // The two flags are independent of the reference text: this calculator cites a source and
        // is marked as a standard formula too, but has no address.
        QTest::newRow("standard formula with reference") << "" << "de" << "ibw" << "Devine" << false << true;
        // A reference text missing in one language (the overlay replaces it by a non-text): the
        // address still lists the calculator, with an empty reference, in that language alone.
        QTest::newRow("reference missing in en")
            << R"({"en":{"calcs":{"bmi":{"reference":{"gone":true}}}}})" << "en" << "bmi" << "" << true << false;
        // Same overlay as the row above, read in German. The English override must not reach
        // another language, so "Keys" is still there.
        QTest::newRow("reference kept in de")
            << R"({"en":{"calcs":{"bmi":{"reference":{"gone":true}}}}})" << "de" << "bmi" << "Keys" << true << false;
        // With the German text gone and no address, the standard formula flag is all that is left
        // to keep "ibw" in the list.
        QTest::newRow("standard formula without reference")
            << R"({"de":{"calcs":{"ibw":{"reference":{"gone":true}}}}})" << "de" << "ibw" << "" << false << true;
    }
    void calculatorEntries()
    {
        QFETCH(QString, overlay);
        QFETCH(QString, lang);
        QFETCH(QString, id);
        QFETCH(QString, reference);
        QFETCH(bool, hasUrl);
        QFETCH(bool, standardFormula);
        // An empty string is not valid JSON and json::parse() would throw on it, so rows without
        // an overlay get an empty object. The overlay has to be in place before the list is built,
        // because the texts are resolved during the build.
        setRemoteLocalizationOverlay(overlay.isEmpty() ? json::object() : json::parse(overlay.toStdString()));

        const QList<ReferenceEntry> entries = buildReferenceEntries(ContentCatalog::bundled(), lang);
        const ReferenceEntry *entry = findEntry(entries, ReferenceEntryType::calculator, id);
        // QVERIFY leaves the test function on failure, so the lines below never read through a
        // null pointer.
        QVERIFY(entry);
        // contains() is true for an empty search string whatever the text is, so a row that
        // expects no reference needs its own isEmpty() check.
        QVERIFY2(reference.isEmpty() ? entry->reference.isEmpty() : entry->reference.contains(reference),
                 qPrintable(entry->reference));
        QCOMPARE(entry->hasExternalUrl(), hasUrl);
        QCOMPARE(entry->isStandardFormula, standardFormula);
        // Title, description and category are compared with what the text functions return under
        // the same overlay, not with fixed wording. Editing a translation therefore does not break
        // this test, but an entry that skips plainText() can.
        QCOMPARE(entry->title, plainText(calcTitle(id, lang)));
        // value_or() makes a missing subtitle equal to an empty description, so the test accepts
        // either form.
        QCOMPARE(entry->subtitle.value_or(QString()), plainText(calcDesc(id, lang)));
        const Calculator *calc = findDefinedCalculatorById(id);
        QCOMPARE(entry->icon, calc->icon);
        QCOMPARE(entry->iconColor, calc->iconColor);
        QCOMPARE(entry->categoryLabel, t("categories." + calc->category, lang));
        const QString standardText = t("ui.standardFormula", lang);
        // The translated words for "standard formula" are in the search text exactly when the flag
        // is set, so a search for them finds those calculators through this part and not the
        // others.
        QCOMPARE(entry->searchText.contains(standardText), standardFormula);
        // The search text starts with the id, then the title, each followed by one space. The
        // trailing space in the expected prefix also proves that another part comes after the
        // title.
        QVERIFY(entry->searchText.startsWith(id + " " + entry->title + " "));
    }

    // Every calculator has a reference text, an address or is a standard formula: all are listed.
    void everyCalculatorIsListedOnce()
    {
        const QList<ReferenceEntry> entries = buildReferenceEntries(ContentCatalog::bundled(), "tr");
        // size() of the container is cast because QCOMPARE wants both sides to have the same type.
        QCOMPARE(titlesOf(entries, ReferenceEntryType::calculator).size(), qsizetype(allCalculators().size()));
        // The whole list is as long as the calculator list, so the bundled catalogue adds no entry
        // of another kind here. Bundling drugs or flowcharts would make this line fail while the
        // one above still passes.
        QCOMPARE(entries.size(), qsizetype(allCalculators().size()));
    }

    void drugLooks_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<quint32>("color");
        QTest::newRow("own icon") << "antibiotic" << "bug_report_outlined" << quint32(0xFF2E7D32);
        // Icon and colour fall back separately: this category has its own colour but takes the
        // default icon, "medication_outlined".
        QTest::newRow("own colour, default icon") << "antihistamine" << "medication_outlined" << quint32(0xFF4527A0);
        QTest::newRow("hemostatic") << "hemostatic" << "medication_outlined" << quint32(0xFFAD1457);
        // The category is looked up with its exact letter case. "Antibiotic" misses the row for
        // "antibiotic" and gets both defaults, so the colour is 0xFF37474F and not 0xFF2E7D32.
        QTest::newRow("letter case differs") << "Antibiotic" << "medication_outlined" << quint32(0xFF37474F);
        QTest::newRow("category without a row") << "toxicology_antidote" << "medication_outlined" << quint32(0xFF37474F);
        QTest::newRow("last row") << "antispasmodic" << "waves_outlined" << quint32(0xFF4E342E);
    }
    void drugLooks()
    {
        QFETCH(QString, category);
        QFETCH(QString, icon);
        QFETCH(quint32, color);
        // The catalogue holds a single drug and only its category changes between rows, so a
        // difference in icon or colour can come from nothing else.
        const ContentCatalog catalog = catalogWith(itemsWith({makeDrug("d1", "Drug", [&](Drug &d) { d.category = category; })}));
        const QList<ReferenceEntry> entries = buildReferenceEntries(catalog, "en");
        const ReferenceEntry *entry = findEntry(entries, ReferenceEntryType::drug, "d1");
        QVERIFY(entry);
        QCOMPARE(entry->icon, icon);
        QCOMPARE(entry->iconColor, color);
    }

    void drugEntryTextsAndSearchText()
    {
        // Only English texts are overlaid, which is what lets the Turkish build below fall back to
        // the stored name. The test sets no category itself, so the key "analgesic" has to match
        // the one makeDrug() gives.
        const json overlay = json::parse(R"({"en":{"drugs":{"para":{"genericName":"Paracetamol"}},
                                                 "drugCategories":{"analgesic":"Analgesics"}}})");
        const ContentCatalog catalog = catalogWith(itemsWith({makeDrug("para", "Parasetamol", [](Drug &d) {
                                                                 // Two spaces show that blank text is treated in two
                                                                 // ways: the subtitle keeps it as it is, while the
                                                                 // search text leaves it out.
                                                                 d.subcategory = QStringLiteral("  ");
                                                                 d.brandNames = {QStringLiteral("Parol"), QStringLiteral("Minoset")};
                                                                 // The outer spaces are kept in the entry and in the
                                                                 // search text. That is why two spaces stand before
                                                                 // "Martindale" in the expected string: one joins the
                                                                 // parts and one belongs to the reference.
                                                                 d.reference = QStringLiteral(" Martindale ");
                                                             }),
                                                             makeDrug("bare", "Bare")}),
                                                   overlay);
        // Both the translated title and the stored name go into the search text, so an English
        // list still finds this drug under "Parasetamol". The category is there twice for the same
        // reason, as key and as label.
        const QList<ReferenceEntry> entries = buildReferenceEntries(catalog, "en");
        const ReferenceEntry *para = findEntry(entries, ReferenceEntryType::drug, "para");
        QVERIFY(para);
        QCOMPARE(para->title, "Paracetamol");
        QCOMPARE(para->subtitle, std::optional<QString>("  "));
        QCOMPARE(para->categoryLabel, "Analgesics");
        QCOMPARE(para->reference, " Martindale ");
        QVERIFY(!para->hasExternalUrl());
        // Blank parts are dropped; the others are joined unchanged with one space.
        QCOMPARE(para->searchText, "para Paracetamol Parasetamol Parol Minoset analgesic Analgesics  Martindale ");

        // A drug without any reference still has its entry.
        const ReferenceEntry *bare = findEntry(entries, ReferenceEntryType::drug, "bare");
        QVERIFY(bare);
        QVERIFY(bare->reference.isEmpty());
        // In Turkish the stored texts are used as they are.
        const QList<ReferenceEntry> turkish = buildReferenceEntries(catalog, "tr");
        // The same catalogue serves both lists; the language is chosen by each build call, not
        // stored with the items.
        const ReferenceEntry *turkishPara = findEntry(turkish, ReferenceEntryType::drug, "para");
        QVERIFY(turkishPara);
        QCOMPARE(turkishPara->title, "Parasetamol");
    }

    // Unlike a drug, a flowchart is listed only if it cites something: a reference that is not
    // blank in the language asked for, or an address that is set. The rows go through the
    // combinations for Turkish and English.
    void flowchartEntries_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("overlayReference"); // the English text, "" for none
        // Says whether the address field is set at all, not what hasExternalUrl() would return for
        // the entry.
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("listedTr");
        QTest::addColumn<bool>("listedEn");
        QTest::newRow("nothing cited") << "" << "" << false << "" << false << false;
        QTest::newRow("blank reference") << "   " << "" << false << "" << false << false;
        QTest::newRow("stored reference") << "ESC 2021" << "" << false << "" << true << true;
        QTest::newRow("address only") << "" << "" << true << "https://example.org/g" << true << true;
        // An address that is set but empty is enough to list the chart, although addresses() below
        // shows that hasExternalUrl() is false for such a value.
        QTest::newRow("empty address counts") << "" << "" << true << "" << true << true;
        // The stored reference is empty and only the English overlay has one, so the same chart is
        // listed in English and left out in Turkish.
        QTest::newRow("reference in English only") << "" << "BTS 2019" << false << "" << false << true;
    }
    void flowchartEntries()
    {
        QFETCH(QString, reference);
        QFETCH(QString, overlayReference);
        QFETCH(bool, hasUrl);
        QFETCH(QString, url);
        QFETCH(bool, listedTr);
        QFETCH(bool, listedEn);
        json overlay = json::object();
        // Indexing a missing key creates the nested objects on the way, so the path is written
        // only when the row has an English text. Otherwise the overlay stays an empty object.
        if (!overlayReference.isEmpty())
            overlay["en"]["flowcharts"]["fc"]["reference"] = overlayReference.toStdString();
        const ContentCatalog catalog = catalogWith(itemsWith({}, {makeFlowchart("fc", "Astım", [&](ClinicalFlowchart &f) {
                                                                  f.reference = reference;
                                                                  // Left unset when the row has no address, since
                                                                  // assigning even an empty string would count as an
                                                                  // address.
                                                                  if (hasUrl)
                                                                      f.referenceUrl = url;
                                                                  f.keywords = {QStringLiteral("wheeze")};
                                                              })}),
                                                   overlay);
        const QList<ReferenceEntry> turkish = buildReferenceEntries(catalog, "tr");
        QCOMPARE(findEntry(turkish, ReferenceEntryType::flowchart, "fc") != nullptr, listedTr);
        const QList<ReferenceEntry> english = buildReferenceEntries(catalog, "en");
        const ReferenceEntry *en = findEntry(english, ReferenceEntryType::flowchart, "fc");
        QCOMPARE(en != nullptr, listedEn);
        // Charts that are not listed in English have nothing more to check. The colour is the one
        // makeFlowchart() presets, so it is taken from the chart, and the keyword must be
        // searchable although the entry has no field checked for it.
        if (en) {
            QCOMPARE(en->icon, "account_tree_rounded");
            QCOMPARE(en->iconColor, 0xFF3182CE);
            QVERIFY(en->searchText.contains("wheeze"));
        }
    }

    // The label is resolved in three steps: the text under "cat_" plus the category, then the
    // built-in label, then the category key itself. For "ultrasound" without an overlay the first
    // two give nothing, so the key is shown.
    void assistantCategoryLabels_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::newRow("translated") << "examination" << "" << "en" << "Examination";
        QTest::newRow("German") << "labs" << "" << "de" << "Laborwerte";
        // No text under "assistantUi.cat_examination": the built-in Turkish label, in every language.
        QTest::newRow("untranslated built-in")
            << "examination" << R"({"en":{"assistantUi":{"cat_examination":{"gone":true}}}})" << "en" << "Muayene";
        QTest::newRow("untranslated ekg") << "ekg" << R"({"de":{"assistantUi":{"cat_ekg":{"gone":true}}}})" << "de"
                                          << "EKG";
        QTest::newRow("unknown category") << "ultrasound" << "" << "en" << "ultrasound";
        // The translated text is looked up for categories without a built-in label too, so a new
        // category can be named by an overlay alone.
        QTest::newRow("overlay names a new category")
            << "ultrasound" << R"({"en":{"assistantUi":{"cat_ultrasound":"Ultrasound"}}})" << "en" << "Ultrasound";
    }
    void assistantCategoryLabels()
    {
        QFETCH(QString, category);
        QFETCH(QString, overlay);
        QFETCH(QString, lang);
        QFETCH(QString, label);
        // A checklist and a wizard share the category, so each row checks that both kinds follow
        // the same label rule.
        const ContentCatalog catalog =
            catalogWith(itemsWith({}, {}, {makeChecklist("c1", "Kontrol", category)}, {makeWizard("w1", "Sihirbaz", category)}),
                        overlay.isEmpty() ? json::object() : json::parse(overlay.toStdString()));
        const QList<ReferenceEntry> entries = buildReferenceEntries(catalog, lang);
        const ReferenceEntry *checklist = findEntry(entries, ReferenceEntryType::checklist, "c1");
        const ReferenceEntry *wizard = findEntry(entries, ReferenceEntryType::wizard, "w1");
        QVERIFY(checklist && wizard);
        QCOMPARE(checklist->categoryLabel, label);
        QCOMPARE(wizard->categoryLabel, label);
        // The icon depends on the kind alone and stays the same in every row, whatever the
        // category.
        QCOMPARE(checklist->icon, "fact_check_outlined");
        QCOMPARE(wizard->icon, "route_outlined");
    }

    void orderByKindThenTitle()
    {
        // The titles are chosen so that sorting by title alone would mix the kinds: the checklist
        // "Akciğer" would come before the drug "amoksisilin". Lower-casing matters as well,
        // because a plain comparison would put "amoksisilin" after "Baklofen" and "Zolpidem".
        const ContentCatalog catalog = catalogWith(
            itemsWith({makeDrug("z", "Zolpidem"), makeDrug("o", "Östradiol"), makeDrug("a", "amoksisilin"),
                       makeDrug("b", "Baklofen"), makeDrug("c", "ÇINKO")},
                      {makeFlowchart("f", "Astım", [](ClinicalFlowchart &f) { f.reference = QStringLiteral("GINA"); })},
                      {makeChecklist("k", "Akciğer", "imaging")}, {makeWizard("w", "Ağrı", "examination")}));
        const QList<ReferenceEntry> entries = buildReferenceEntries(catalog, "tr");
        QList<ReferenceEntryType> kinds;
        for (const ReferenceEntry &entry : entries) {
            // Records a kind only when it changes, which reduces each run to one item. A kind
            // split into two runs, such as drug, flowchart, drug, would appear twice and fail the
            // comparison below.
            if (kinds.isEmpty() || kinds.last() != entry.type)
                kinds << entry.type;
        }
        QCOMPARE(kinds, (QList<ReferenceEntryType>{ReferenceEntryType::calculator, ReferenceEntryType::drug,
                                                    ReferenceEntryType::flowchart, ReferenceEntryType::checklist,
                                                    ReferenceEntryType::wizard}));
        // Code unit order of the lower-cased titles: ç and ö after z.
        QCOMPARE(titlesOf(entries, ReferenceEntryType::drug),
                 (QStringList{"amoksisilin", "Baklofen", "Zolpidem", "ÇINKO", "Östradiol"}));
    }

    void titlesDifferingInCaseCompareEqual()
    {
        const ContentCatalog catalog =
            catalogWith(itemsWith({makeDrug("x2", "ABC"), makeDrug("y", "abd"), makeDrug("x1", "abc")}));
        // Passing a temporary list is fine here, unlike with findEntry(), because titlesOf()
        // returns its own strings and no pointer into the list.
        const QStringList titles = titlesOf(buildReferenceEntries(catalog, "tr"), ReferenceEntryType::drug);
        // Checked first because the next line steps two items into the list.
        QCOMPARE(titles.size(), 3);
        // "ABC" and "abc" are equal once lower-cased, so their order is not fixed by the title.
        // Comparing them as a set accepts both orders and still requires them to come before
        // "abd".
        QCOMPARE(QSet<QString>(titles.begin(), titles.begin() + 2), (QSet<QString>{"ABC", "abc"}));
        QCOMPARE(titles.last(), "abd");
    }

    // Two separate questions are asked of each address: whether one is given, meaning it is not
    // blank, and which address opens, if any. A text can pass the first and fail the second, and
    // then the expected address is empty.
    void addresses_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasExternalUrl");
        QTest::addColumn<QString>("opens");
        QTest::newRow("absent") << false << "" << false << "";
        QTest::newRow("empty") << true << "" << false << "";
        QTest::newRow("white space only") << true << " \t\n" << false << "";
        QTest::newRow("https") << true << "https://pubmed.ncbi.nlm.nih.gov/?term=x" << true
                               << "https://pubmed.ncbi.nlm.nih.gov/?term=x";
        // Outer white space is removed from the address that opens; white space inside it, as in
        // the last row, makes it unusable.
        QTest::newRow("untrimmed") << true << "  https://example.org/guide \n" << true << "https://example.org/guide";
        QTest::newRow("http") << true << "http://example.org" << true << "http://example.org";
        // The scheme is recognised in any letter case, and the address is returned as written, not
        // lower-cased.
        QTest::newRow("upper-case scheme") << true << "HTTPS://example.org/a" << true << "HTTPS://example.org/a";
        // Given, but not an address the page opens: shown as plain text.
        QTest::newRow("not an address") << true << "see the guideline" << true << "";
        // The right scheme is not enough: there must be a host after it.
        QTest::newRow("no host") << true << "https://" << true << "";
        QTest::newRow("other scheme") << true << "ftp://example.org/file" << true << "";
        QTest::newRow("script") << true << "javascript:alert(1)" << true << "";
        QTest::newRow("mail") << true << "mailto:a@example.org" << true << "";
        QTest::newRow("space inside") << true << "https://exa mple.org" << true << "";
    }
    void addresses()
    {
        QFETCH(bool, present);
        QFETCH(QString, url);
        QFETCH(bool, hasExternalUrl);
        QFETCH(QString, opens);
        ReferenceEntry entry;
        // Leaving the field unset is different from storing an empty string, so the "absent" and
        // "empty" rows cover two states with the same result.
        if (present)
            entry.referenceUrl = url;
        QCOMPARE(entry.hasExternalUrl(), hasExternalUrl);
        QCOMPARE(openableReferenceUrl(entry), opens);
    }
};

// Runs the tests with a core application only, as nothing here needs a window. The .moc file has
// to be included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestReferenceIndex)
#include "tst_reference_index.moc"
