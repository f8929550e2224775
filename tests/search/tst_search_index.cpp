/*
 * Builds search indexes from small hand-made catalogues, and one from the content fixture, and
 * checks what each kind of content puts into its entry: titles with their fallbacks, route, icon
 * and normalized search text. A typical test makes an item, adds a translation overlay, calls
 * buildSearchIndex() and picks the entry with entryOf(); several go on to runSearch() for hits and
 * scores. The overlay outlives a single test, so cleanup() empties it after each one. Invented
 * words starting with "Zq" mark one source field, so finding such a word shows that this field was
 * indexed.
 */
#include "calculators/all_calculators.h"
#include "search/search_index_builder.h"
#include "search/search_query.h"
#include "search/search_text_builder.h"
#include "search_test_content.h"
#include "support/content_fixture.h"
#include "text/search_normalize.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");
const QString kDe = QStringLiteral("de");

// Type and id both have to match. The reference points into the index, so the index must stay
// alive while it is used. A missing entry ends the whole test program: qFatal() does not return,
// which is why no fallback value follows.
const SearchIndexEntry &entryOf(const SearchIndex &index, SearchResultType type, const QString &id)
{
    for (const SearchIndexEntryPtr &entry : index.entries()) {
        if (entry->type() == type && entry->id() == id)
            return *entry;
    }
    qFatal("no entry %s", qPrintable(id));
}

// The blanks-separated words of a search text.
QStringList wordsOf(const QString &blob)
{
    // Whole words matter for the tests of cut texts: a substring search for "abc" would also
    // succeed on an uncut "abcd", while a word list tells the two apart.
    return blob.split(u' ', Qt::SkipEmptyParts);
}

QStringList idsOf(const QList<SearchResult> &results)
{
    QStringList ids;
    for (const SearchResult &r : results)
        ids.append(r.entry->id());
    return ids;
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setRemoteLocalizationOverlay(Json::object()); }

    void entryTextsFallBack();
    void calculatorsComeFirstInRegistryOrder();
    void calculatorTextsMissingFromTheTables();
    void drugCategoryStyles_data();
    void drugCategoryStyles();
    void drugTextsInThreeLanguages();
    void flowchartExactTermsAndTexts();
    void checklistHintsAreCutByCharacters();
    void wizardTextsAndCuts();
    void marketProductsAndTheirAliases();
    void snipCountsCharactersNotCodeUnits_data();
    void snipCountsCharactersNotCodeUnits();
    void realisticContent();
};

// A title is looked up in the requested language, then in Turkish, and at last replaced by the id;
// a subtitle takes the same first two steps but ends as an empty string. With Turkish and English
// titles set, German and the unknown "fr" both give the Turkish "Başlık", and its normalized form
// "baslik" follows the same fallback.
void TestSearchIndex::entryTextsFallBack()
{
    SearchIndexEntry::Fields f;
    f.id = QStringLiteral("x1");
    f.titles.tr = QString::fromUtf16(u"Başlık");
    f.titles.en = QStringLiteral("Title");
    const SearchIndexEntry withTurkish(f);
    QCOMPARE(withTurkish.title(kEn), QStringLiteral("Title"));
    QCOMPARE(withTurkish.title(kDe), QString::fromUtf16(u"Başlık"));
    QCOMPARE(withTurkish.normalizedTitle(kDe), QStringLiteral("baslik"));
    QCOMPARE(withTurkish.title(QStringLiteral("fr")), QString::fromUtf16(u"Başlık"));
    QCOMPARE(withTurkish.subtitle(kDe), QString());

    // The same fields are reused with all titles emptied, so the id "x1" is the last resort for
    // the plain and the normalized title alike.
    f.titles = {};
    f.subtitles.tr = QStringLiteral("Alt");
    const SearchIndexEntry withoutTitles(f);
    QCOMPARE(withoutTitles.title(kDe), QStringLiteral("x1"));
    QCOMPARE(withoutTitles.normalizedTitle(kTr), QStringLiteral("x1"));
    QCOMPARE(withoutTitles.subtitle(kEn), QStringLiteral("Alt"));
}

void TestSearchIndex::calculatorsComeFirstInRegistryOrder()
{
    const SearchIndex index = buildSearchIndex(catalogWith({}));
    const auto &calcs = allCalculators();
    QCOMPARE(index.size(), qsizetype(calcs.size()));
    // Other tests rely on this number: the heparin entry is expected at position 84, and the total
    // for the content fixture starts from 84. A calculator added to or removed from the registry
    // changes all three places.
    QCOMPARE(index.size(), 84);
    for (std::size_t i = 0; i < calcs.size(); ++i) {
        // Position i in the index must hold calculator i of the registry, so a reordering fails
        // here even when the set of calculators is the same.
        const SearchIndexEntry &entry = *index.entries()[qsizetype(i)];
        QCOMPARE(entry.id(), calcs[i].id);
        QCOMPARE(entry.type(), SearchResultType::calculator);
        QCOMPARE(entry.route(), QStringLiteral("/calc/") + calcs[i].id);
        QCOMPARE(entry.icon(), calcs[i].icon);
        QCOMPARE(entry.iconColor(), calcs[i].iconColor);
        QCOMPARE(entry.title(kDe), calcTitle(calcs[i].id, kDe));
        QCOMPARE(entry.subtitle(kEn), calcDesc(calcs[i].id, kEn));
    }
    // Keywords, category and its names in the three languages are searchable.
    const Calculator &first = calcs.front();
    const SearchIndexEntry &entry = *index.entries().first();
    // The search text is normalized, so each expected keyword or category name goes through
    // normalizeSearchText() before it is looked for; the raw spelling with capitals or Turkish
    // letters would not be found.
    const QString blob = entry.blob();
    for (const QString &keyword : first.keywords)
        QVERIFY2(blob.contains(normalizeSearchText(keyword)), qPrintable(keyword));
    for (const QString &lang : {kTr, kEn, kDe}) {
        const QString name = normalizeSearchText(t(QStringLiteral("categories.") + first.category, lang));
        QVERIFY2(blob.contains(name), qPrintable(name));
    }
}

void TestSearchIndex::calculatorTextsMissingFromTheTables()
{
    // An overlay leaf that is not a text leaves the tables without a text under its key.
    const QString id = allCalculators().front().id;
    Json overlay = Json::object();
    // The zeros are JSON numbers where strings belong, while "short" is a proper string. One
    // overlay thus covers two missing texts, which are handled differently, and one text that is
    // present.
    overlay["en"]["calcs"][id.toStdString()] = {{"title", 0}, {"ext_desc", 0}, {"short", "Zqshort"}};
    const SearchIndex index = buildSearchIndex(catalogWith({}, overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::calculator, id);

    const QString titleKey = QStringLiteral("calcs.") + id + QStringLiteral(".title");
    QCOMPARE(entry.title(kEn), titleKey); // a missing title is its key
    QVERIFY(entry.blob().contains(normalizeSearchText(titleKey)));
    QVERIFY(entry.blob().contains(QStringLiteral("zqshort")));
    // A missing extended description contributes nothing (not its key).
    QVERIFY(!entry.blob().contains(normalizeSearchText(QStringLiteral("calcs.") + id + QStringLiteral(".ext_desc"))));
}

void TestSearchIndex::drugCategoryStyles_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<quint32>("color");
    QTest::newRow("antibiotic") << "antibiotic" << "bug_report_outlined" << quint32(0xFF2E7D32);
    // The icon equals the fallback icon but the colour does not, so the colour is what shows that
    // the category was found. The last two rows get the fallback for both, icon
    // "medication_outlined" and colour 0xFF37474F.
    QTest::newRow("antihistamine: default icon") << "antihistamine" << "medication_outlined" << quint32(0xFF4527A0);
    QTest::newRow("antiarrhythmic: filled icon") << "antiarrhythmic" << "monitor_heart" << quint32(0xFF283593);
    QTest::newRow("antispasmodic") << "antispasmodic" << "waves_outlined" << quint32(0xFF4E342E);
    QTest::newRow("outside the table") << "homeopathic" << "medication_outlined" << quint32(0xFF37474F);
    // The lookup is case-sensitive: the capital A is enough to miss the "antibiotic" row and land
    // on the fallback style.
    QTest::newRow("exact match only") << "Antibiotic" << "medication_outlined" << quint32(0xFF37474F);
}

void TestSearchIndex::drugCategoryStyles()
{
    QFETCH(QString, category);
    const SearchIndex index = buildSearchIndex(
        catalogWith(itemsWith({makeDrug("d1", "Ilac", [&](Drug &d) { d.category = category; })})));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::drug, "d1");
    QTEST(entry.icon(), "icon");
    QTEST(entry.iconColor(), "color");
}

void TestSearchIndex::drugTextsInThreeLanguages()
{
    const DrugPtr drug = makeDrug("heparin", "Heparin", [](Drug &d) {
        d.category = QStringLiteral("anticoagulant");
        d.subcategory = QStringLiteral("Antikoagülan");
        d.brandNames = {"Nevparin", "Heparin Sodyum"};
        d.searchAliases = {"UFH"};
        d.indications = QStringLiteral("Derin ven trombozu tedavisi");
        d.interactions = QStringLiteral("Antiagreganlarla kanama");
        d.clinicalTags = {"bleeding_risk", "indic_vte"};
    });
    Json overlay = Json::object();
    // Two kinds of markup in one name: the link keeps its label and loses its target, the bold
    // marks vanish, and "Heparin sodium" remains.
    overlay["en"]["drugs"]["heparin"] = {{"genericName", "[Heparin](drug:heparin) **sodium**"},
                                         {"indications", "Zqtreatment of thrombosis"},
                                         {"interactions", "Zqenglishinteraction"}};
    // German translates the interactions and nothing else, so the German title and subtitle have
    // to come from the stored Turkish fields.
    overlay["de"]["drugs"]["heparin"] = {{"interactions", "Zqdeutschwechsel"}};
    const SearchIndex index = buildSearchIndex(catalogWith(itemsWith({drug}), overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::drug, "heparin");

    // The addresses are compared, not the contents: the entry found by id must be the very object
    // at position 84. The calculators fill positions 0 to 83.
    QCOMPARE(index.entries()[84].get(), &entry); // right after the calculators
    QCOMPARE(entry.route(), QStringLiteral("/drugs/heparin"));
    QCOMPARE(entry.brandNames(), (QStringList{"Nevparin", "Heparin Sodyum"}));
    QCOMPARE(entry.title(kTr), QStringLiteral("Heparin"));
    QCOMPARE(entry.title(kEn), QStringLiteral("Heparin sodium")); // markup removed
    QCOMPARE(entry.title(kDe), QStringLiteral("Heparin"));       // stored text where none is translated
    QCOMPARE(entry.subtitle(kDe), QString::fromUtf16(u"Antikoagülan"));

    const QStringList words = wordsOf(entry.blob());
    QVERIFY(words.contains("ufh"));
    QVERIFY(words.contains("nevparin"));
    QVERIFY(words.contains("zqtreatment"));
    QVERIFY(words.contains("zqdeutschwechsel"));         // German interactions are indexed
    QVERIFY(!words.contains("zqenglishinteraction"));    // English interactions are not
    // The match is on a whole word, so "trombozu" in the stored indications cannot satisfy it; it
    // has to come from the rewritten English "thrombosis".
    QVERIFY(words.contains("tromboz"));                   // "thrombosis" rewritten to the Turkish form
    // Normalization turns the underscore of the tag "indic_vte" into a blank, so the tag itself is
    // searchable as two words.
    QVERIFY(entry.blob().contains("indic vte"));
    // The lay words of the tags: "dvt", "derin ven", "pulmoner emboli" for indic_vte.
    QVERIFY(words.contains("dvt"));
    QVERIFY(entry.blob().contains("derin ven"));
    QVERIFY(entry.blob().contains("pulmoner emboli"));
    QVERIFY(words.contains("antikoagulan"));
    // The category's names.
    QVERIFY(entry.blob().contains(normalizeSearchText(t("drugCategories.anticoagulant", kDe))));

    // Found by a lay word of its tag.
    const SearchResultGroups groups = runSearch(index, QStringLiteral("DVT"), std::nullopt, kTr);
    QCOMPARE(idsOf(groups.drugs), QStringList{"heparin"});
}

void TestSearchIndex::flowchartExactTermsAndTexts()
{
    auto chart = std::make_shared<ClinicalFlowchart>();
    chart->id = QStringLiteral("cv_hf");
    chart->category = QStringLiteral("cardiovascular");
    chart->color = 0xFFC62828;
    // Three kinds of keyword: a blank one, which must not become an empty exact term, one in an
    // English variant that is rewritten to the Turkish form, and a short abbreviation that is
    // merely lower-cased.
    chart->keywords = {"   ", "Heart Failure", "KY"};
    chart->title = QString::fromUtf16(u"Kalp Yetmezliği");
    chart->subtitle = QStringLiteral("Akut dekompanse");
    chart->overview = QStringLiteral("Zqoverview");
    chart->keyPearls = QStringLiteral("Zqpearl");
    chart->reference = QStringLiteral("Zqreference 2021");
    Json overlay = Json::object();
    overlay["en"]["flowcharts"]["cv_hf"] = {{"title", "Heart failure"}, {"disposition", "Zqdisposition"}};
    overlay["de"]["flowcharts"]["cv_hf"] = {{"title", "Herzinsuffizienz"}};
    const SearchIndex index = buildSearchIndex(catalogWith(itemsWith({}, {chart}), overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::flowchart, "cv_hf");

    // The result is a set of two from three keywords: "   " is dropped, "Heart Failure" becomes
    // "kalp yetmezligi" and "KY" becomes "ky".
    QCOMPARE(entry.exactTerms(), (QSet<QString>{"kalp yetmezligi", "ky"}));
    QCOMPARE(entry.route(), QStringLiteral("/flowcharts/cv_hf"));
    QCOMPARE(entry.icon(), QStringLiteral("account_tree_rounded"));
    QCOMPARE(entry.iconColor(), quint32(0xFFC62828));
    QCOMPARE(entry.title(kEn), QStringLiteral("Heart failure"));
    QCOMPARE(entry.normalizedTitle(kEn), QStringLiteral("heart failure")); // titles are not rewritten
    const QStringList words = wordsOf(entry.blob());
    QVERIFY(words.contains("zqoverview") && words.contains("zqpearl") && words.contains("zqdisposition"));
    QVERIFY(words.contains("cardiovascular"));
    QVERIFY(!words.contains("zqreference")); // the reference is not indexed
    QVERIFY(!entry.blob().contains("heart failure")); // rewritten in the search text

    // The worked example on real index entries: 470 for the Turkish and the English query.
    for (const QString &query : {QString::fromUtf16(u"kalp yetmezliği"), QStringLiteral("Heart failure")}) {
        // Both spellings reach the same score because the English query is rewritten to the same
        // Turkish form as the keyword, and the title shown in Turkish, "kalp yetmezligi" once
        // normalized, agrees with it.
        const SearchResultGroups groups = runSearch(index, query, std::nullopt, kTr);
        QCOMPARE(groups.flowcharts.size(), 1);
        QCOMPARE(groups.flowcharts.first().score, 470);
    }
    // In English the title is written in the variant: found through exact term and search text.
    const SearchResultGroups english = runSearch(index, QStringLiteral("Heart failure"), SearchResultType::flowchart, kEn);
    // The sum is 160, which is 310 less than with the Turkish title. The query has become "kalp
    // yetmezligi" while the English title stays "heart failure", so the title does not match.
    QCOMPARE(english.flowcharts.first().score, 150 + 5 + 5);
}

void TestSearchIndex::checklistHintsAreCutByCharacters()
{
    // The lengths put the limit inside or just after a recognizable word. Here 76 + 4 + 1 = 81
    // characters, so a cut at 80 leaves "abc" of "abcd"; in the next hint 75 + 5 = 80, so "wxyz"
    // must survive.
    const QString cut81 = QString(76, u'k') + QStringLiteral(" abc") + QStringLiteral("d");      // 81: loses the d
    const QString whole80 = QString(75, u'm') + QStringLiteral(" wxyz");                         // 80: whole
    // 78 letters, one emoji and "z" make 80 characters, but the emoji takes two UTF-16 code units.
    // A cut at 80 code units would drop the "z".
    const QString emoji80 = QString(78, u'e') + QString::fromUtf16(u"\U0001F600") + QStringLiteral("z"); // 80 characters, 81 code units
    auto checklist = std::make_shared<AssistantChecklist>();
    checklist->id = QStringLiteral("ekg");
    checklist->category = QStringLiteral("ekg");
    checklist->title = QStringLiteral("EKG");
    checklist->subtitle = QStringLiteral("Sistematik");
    ChecklistItem item;
    item.id = QStringLiteral("rhythm");
    item.title = QStringLiteral("Ritim");
    item.section = QStringLiteral("Zqsection");
    item.hints = QStringList{cut81, whole80, emoji80};
    checklist->items = {item};

    // 75 + 5 = 80, so a cut at 80 ends exactly after "pqrs".
    const QString overlayHint = QString(75, u'n') + QStringLiteral(" pqrs tuvwxyzab") + QString(10, u'o'); // 100
    Json overlay = Json::object();
    // The items are keyed by id and show the accepted shapes: hints as a list that may hold an
    // empty string, hints as one text with line breaks, and an entry that is no object and must be
    // skipped without stopping the build. The stored checklist has no item "rate", yet its
    // translated section and hints are indexed as well.
    overlay["en"]["assistants"]["ekg"] = {
        {"title", "**ECG** reading"},
        {"items", {{"rhythm", {{"title", "Zqrhythm"}, {"hints", {overlayHint.toStdString(), ""}}}},
                   {"rate", {{"section", "Zqrate"}, {"hints", "Zqfirst line\nZqsecond line"}}},
                   {"broken", "not an object"}}}};
    const SearchIndex index = buildSearchIndex(catalogWith(itemsWith({}, {}, {checklist}), overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::checklist, "ekg");

    QCOMPARE(entry.route(), QStringLiteral("/assistants/checklist/ekg"));
    QCOMPARE(entry.title(kEn), QStringLiteral("ECG reading"));
    const QStringList words = wordsOf(entry.blob());
    QVERIFY(words.contains("abc"));
    QVERIFY(!words.contains("abcd"));
    QVERIFY(words.contains("wxyz"));
    // The "z" stands alone as a word because normalization separates it from the letters before
    // the emoji.
    QVERIFY(words.contains("z"));         // the emoji counts as one character
    QVERIFY(words.contains("pqrs"));
    QVERIFY(!words.contains("tuvwxyzab")); // the translated hint is cut to 80 as well
    QVERIFY(words.contains("zqrhythm") && words.contains("zqrate") && words.contains("zqsection"));
    QVERIFY(words.contains("zqsecond")); // hints given as one text, one per line
    QVERIFY(entry.blob().contains("ecg reading"));
}

void TestSearchIndex::wizardTextsAndCuts()
{
    auto wizard = std::make_shared<AssistantWizard>();
    wizard->id = QStringLiteral("syncope");
    wizard->category = QStringLiteral("examination");
    wizard->title = QStringLiteral("Senkop");
    wizard->startNodeId = QStringLiteral("n1");
    DiagnosticNode node;
    node.id = QStringLiteral("n1");
    node.question = QStringLiteral("Zqquestion?");
    // 76 + 4 + 1 = 81 characters, one above the limit of 80 for stored info, so the final "d" is
    // lost. The conclusion below works the same way with 116 + 4 + 1 = 121 against 120.
    node.info = QString(76, u'i') + QStringLiteral(" abc") + QStringLiteral("d"); // 81
    DiagnosticOption yes;
    yes.label = QStringLiteral("Zqyes");
    yes.conclusion = QString(116, u'c') + QStringLiteral(" xyz") + QStringLiteral("w"); // 121
    node.options = {yes};
    wizard->nodes = {node};

    Json overlay = Json::object();
    overlay["en"]["assistants"]["syncope"] = {
        {"title", "Syncope"},
        {"nodes", Json::array({{{"question", "Zqlisted"}}})}}; // a list, not an object: nothing
    // Translated texts have wider limits than stored ones. The info has 96 + 4 + 1 = 101
    // characters and loses its "n" at 100, the conclusion has 146 + 4 + 1 = 151 and loses its "u"
    // at 150. Options are keyed by their position as a string; the stored node has one option, but
    // the translated option "1" is indexed too.
    overlay["de"]["assistants"]["syncope"] = {
        {"nodes",
         {{"n1",
           {{"question", "Zqfrage"},
            {"info", (QString(96, u'j') + QStringLiteral(" klm") + QStringLiteral("n")).toStdString()}, // 101
            {"options",
             {{"0", {{"label", "Zqja"}}},
              {"1", {{"label", "Zqnein"},
                     {"conclusion", (QString(146, u'q') + QStringLiteral(" rst") + QStringLiteral("u")).toStdString()}}}}}}}}}};
    const SearchIndex index = buildSearchIndex(catalogWith(itemsWith({}, {}, {}, {wizard}), overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::wizard, "syncope");

    QCOMPARE(entry.route(), QStringLiteral("/assistants/wizard/syncope"));
    QCOMPARE(entry.icon(), QStringLiteral("route_outlined"));
    QCOMPARE(entry.title(kEn), QStringLiteral("Syncope"));
    const QStringList words = wordsOf(entry.blob());
    QVERIFY(words.contains("zqquestion") && words.contains("zqyes"));
    QVERIFY(words.contains("abc") && !words.contains("abcd")); // stored info cut to 80
    QVERIFY(words.contains("xyz") && !words.contains("xyzw")); // stored conclusion cut to 120
    QVERIFY(!words.contains("zqlisted"));
    QVERIFY(words.contains("zqfrage") && words.contains("zqja") && words.contains("zqnein"));
    QVERIFY(words.contains("klm") && !words.contains("klmn")); // translated info cut to 100
    QVERIFY(words.contains("rst") && !words.contains("rstu")); // translated conclusion cut to 150
}

void TestSearchIndex::marketProductsAndTheirAliases()
{
    const DrugPtr para = makeDrug("parasetamol", "Parasetamol");
    const MarketProductPtr product = makeProduct("mp_parol", "Parol 500 mg", [](MarketProduct &p) {
        p.activeIngredient = QStringLiteral("Parasetamol");
        p.atcCode = QStringLiteral("N02BE01");
        p.linkedDrugId = QStringLiteral("parasetamol");
    });
    Json overlay = Json::object();
    overlay["en"]["drugs"]["parasetamol"] = {{"genericName", "Paracetamol"}};
    const SearchIndex index = buildSearchIndex(catalogWith(itemsWith({para}, {}, {}, {}, {product}), overlay));
    const SearchIndexEntry &entry = entryOf(index, SearchResultType::marketProduct, "mp_parol");
    // Market products come after all other content, so the sole product here is the last entry of
    // the index.
    QCOMPARE(index.entries().last().get(), &entry);

    QCOMPARE(entry.route(), QStringLiteral("/market-products/mp_parol"));
    QCOMPARE(entry.iconColor(), quint32(0xFF4527A0));
    QCOMPARE(entry.icon(), QStringLiteral("local_pharmacy_outlined"));
    // The product name and its active ingredient are shown as stored in all three languages, even
    // though the linked drug has an English translation.
    for (const QString &lang : {kTr, kEn, kDe}) {
        QCOMPARE(entry.title(lang), QStringLiteral("Parol 500 mg"));
        QCOMPARE(entry.subtitle(lang), QStringLiteral("Parasetamol"));
    }
    // Name, active ingredient and code are joined in this order. The drug's translated names stay
    // out of this text and go into the separate alias text.
    QCOMPARE(entry.blob(), QStringLiteral("parol 500 mg parasetamol n02be01"));
    // Stored name, English name, German name: the overlay has no German one, so the stored name
    // stands in for it.
    QCOMPARE(entry.aliasBlob(), QStringLiteral("parasetamol paracetamol parasetamol"));
    QVERIFY(entry.brandNames().isEmpty());

    const SearchResultGroups groups = runSearch(index, QStringLiteral("paracetamol"), std::nullopt, kEn);
    QCOMPARE(idsOf(groups.marketProducts), QStringList{"mp_parol"});
    // The typed spelling "paracetamol" stands in the alias text but not in the product's own
    // search text, and the hit is worth 15 points.
    QCOMPARE(groups.marketProducts.first().score, 15);
}

void TestSearchIndex::snipCountsCharactersNotCodeUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    const QString face = QString::fromUtf16(u"\U0001F600");
    QTest::newRow("shorter") << "abc" << 5 << "abc";
    QTest::newRow("exactly the limit") << "abcde" << 5 << "abcde";
    QTest::newRow("longer") << "abcdef" << 5 << "abcde";
    // The emoji is the fifth character but takes code units five and six. A cut at five code units
    // would leave half a surrogate pair, so the expected text is six units long.
    QTest::newRow("pair at the cut stays whole") << QString("abcd" + face + "xy") << 5 << QString("abcd" + face);
    QTest::newRow("pairs count once") << QString(face + face + face) << 2 << QString(face + face);
    // Five characters in six code units: comparing the string's size with the limit is not enough
    // to decide that a cut is needed.
    QTest::newRow("limit in characters, more code units") << QString("abcd" + face) << 5 << QString("abcd" + face);
    // A high surrogate without its partner must not swallow the next letter: it counts as one, so
    // a limit of 3 leaves room for "a" and "b".
    QTest::newRow("lone surrogate counts as one") << QString(QChar(0xD83D)) + "abcde" << 3 << QString(QChar(0xD83D)) + "ab";
}

void TestSearchIndex::snipCountsCharactersNotCodeUnits()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QTEST(snipCharacters(text, limit), "expected");
}

// The content fixture: 20 drugs, 5 flowcharts, 3 checklists, 2 wizards, 10 market products.
void TestSearchIndex::realisticContent()
{
    const ContentCatalog catalog = contentFixtureCatalog();
    // The overlay has to be in place before the index is built, as the translated titles and texts
    // are taken from it during the build.
    setRemoteLocalizationOverlay(catalog.localizations());
    const SearchIndex index = buildSearchIndex(catalog);
    // The sum is 124 entries: each calculator and each fixture item gets exactly one.
    QCOMPARE(index.size(), 84 + 20 + 5 + 3 + 2 + 10);

    // German: the title "Lungenembolie" is written in a variant; the exact term carries it.
    const SearchResultGroups pe = runSearch(index, QStringLiteral("Lungenembolie"), std::nullopt, kDe);
    QVERIFY(!pe.flowcharts.isEmpty());
    QCOMPARE(pe.flowcharts.first().entry->id(), QStringLiteral("cv_pe"));
    // A lower bound, because words found in the search text may add to the 150 points of the exact
    // term.
    QVERIFY(pe.flowcharts.first().score >= 150);

    // English title, English query.
    const SearchResultGroups af = runSearch(index, QStringLiteral("atrial fibrillation"), std::nullopt, kEn);
    QCOMPARE(af.flowcharts.first().entry->id(), QStringLiteral("cv_afib"));

    // A substance: its monograph first, then the products that contain it (by name or alias).
    const SearchResultGroups para = runSearch(index, QStringLiteral("Paracetamol"), std::nullopt, kEn);
    QCOMPARE(para.drugs.first().entry->id(), QStringLiteral("parasetamol"));
    const QStringList products = idsOf(para.marketProducts);
    QVERIFY(products.contains("mp_parasemol-500-mg-tablet"));
    QVERIFY(products.contains("mp_duoflam-200-500-mg-tablet")); // a combination, through its components

    // Turkish with and without letters give the same results.
    const SearchResultGroups withLetters = runSearch(index, QString::fromUtf16(u"göğüs ağrısı"), std::nullopt, kTr);
    const SearchResultGroups without = runSearch(index, QStringLiteral("gogus agrisi"), std::nullopt, kTr);
    QCOMPARE(idsOf(withLetters.calculators), idsOf(without.calculators));
    QCOMPARE(idsOf(withLetters.drugs), idsOf(without.drugs));
    QCOMPARE(withLetters.totalCount(), without.totalCount());
}

QTEST_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
